/*
 * Turns a held pointer button into brush stamps on a splat map that the snow material samples.
 * firstFrame makes the brush material and the map and binds the map to the first material of this
 * object's mesh renderer, which must exist; update and gui rely on both. Each update casts a ray
 * through the pointer and stamps at the hit's texture coordinate, so the snow shows the mark
 * through the shared texture.
 */
#include "snow/DrawWithMouse.h"
#include "shared/Input.h"
#include "shared/SceneObject.h"
#include "shared/physics/Physics.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Rect.h"
#include "snow/SplatMap.h"

namespace tarla {
DrawWithMouse::DrawWithMouse() = default;
DrawWithMouse::~DrawWithMouse() = default;

void DrawWithMouse::firstFrame() {
    drawMaterial = std::make_unique<Material>(*drawShader);
    drawMaterial->path = "pointer brush";
    drawMaterial->setColor("_Color", Color(1.0f, 0.0f, 0.0f, 1.0f));
    snowMaterial = sceneObject().findComponent<MeshRenderer>()->material(0);
    splatMap = makeSplatMap();
    snowMaterial->setTexture("_Splat", splatMap.get());
}

void DrawWithMouse::pointerRay(const Camera& camera, vec2 pointer, vec3& origin, vec3& direction) {
    const ivec2 size = camera.pixelSize();
    // Maps pixels to -1..1: x = 960 in a 1280 wide view gives 0.75 * 2 - 1 = 0.5.
    const vec2 ndc = pointer / vec2(size) * 2.0f - 1.0f;
    const mat4 toWorld = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
    vec4 near = toWorld * vec4(ndc, -1.0f, 1.0f);
    vec4 far = toWorld * vec4(ndc, 1.0f, 1.0f);
    // Undoes the perspective divide; without it the two points would not be world positions.
    near /= near.w;
    far /= far.w;
    origin = vec3(near);
    direction = glm::normalize(vec3(far) - vec3(near));
}

void DrawWithMouse::update() {
    if (!Input::pointerHeld(0)) return;
    vec3 origin, direction;
    pointerRay(*mainCamera, Input::pointerPosition(), origin, direction);
    if (!Physics::castRay(origin, direction, hit)) return;
    drawMaterial->setVector("_Coordinate", vec4(hit.textureCoord, 0.0f, 0.0f));
    drawMaterial->setFloat("_Strength", _brushStrength);
    drawMaterial->setFloat("_Size", _brushSize);
    stampSplat(*splatMap, *drawMaterial);
    ++stamps_;
}

void DrawWithMouse::gui() {
    if (!render::currentGpu()) return;
    Draw::screenTexture(Rect{0.0f, 0.0f, 256.0f, 256.0f}, *splatMap, ImageFit::Contain, false, 1.0f);
}

void DrawWithMouse::destroyed() {
    drawMaterial.reset();
    splatMap.reset();
}
}  // namespace tarla
