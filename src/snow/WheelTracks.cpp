/*
 * Turns wheel contacts into brush strokes on a splat map that it owns and binds to the terrain's
 * first material as "_Splat". firstFrame() has to run before update(), since it makes the brush
 * and the map that stamping uses.
 */
#include "snow/WheelTracks.h"
#include "shared/Transform.h"
#include "shared/render/MeshRenderer.h"
#include "snow/SplatMap.h"

namespace tarla {
WheelTracks::WheelTracks() = default;
WheelTracks::~WheelTracks() = default;

void WheelTracks::firstFrame() {
    layermask = Physics::maskOf({"Ground"});
    drawMaterial = std::make_unique<Material>(*drawShader);
    drawMaterial->path = "wheel track brush";
    snowMaterial = terrainWithScript->findComponent<MeshRenderer>()->material(0);
    splatMap = makeSplatMap();
    snowMaterial->setTexture("_Splat", splatMap.get());
    // Read once here: update() sets only the coordinate, so later changes to these two fields
    // don't reach the brush.
    drawMaterial->setFloat("_Strength", _brushStrength);
    drawMaterial->setFloat("_Size", _brushSize);
}

void WheelTracks::update() {
    for (Transform* w : wheel) {
        if (!w) return;  // an unset entry: a scene-authoring fault that stops the step
        if (!Physics::castRay(w->position(), vec3(0.0f, -1.0f, 0.0f), 1.0f, layermask, groundHit)) continue;
        drawMaterial->setVector("_Coordinate", vec4(groundHit.textureCoord, 0.0f, 0.0f));
        stampSplat(*splatMap, *drawMaterial);
        ++stamps_;
    }
}

void WheelTracks::destroyed() {
    drawMaterial.reset();
    splatMap.reset();
}
}  // namespace tarla
