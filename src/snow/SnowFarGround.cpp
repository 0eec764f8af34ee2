/*
 * Builds the ring of snow around the snow window and keeps its material fed from the snow camera.
 * firstFrame makes the mesh once, so later changes to the plane size, reach or spacing do not
 * alter it. update binds the camera's initial fill and the snow thickness again each time, so
 * thickness changes do come through.
 */
#include "snow/SnowFarGround.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "snow/SnowRingMesh.h"
#include "snow/TerrainCamera.h"

namespace tarla {
SnowFarGround::SnowFarGround() = default;
SnowFarGround::~SnowFarGround() = default;

void SnowFarGround::describe(Describe<SnowFarGround>& d) {
    d.field("snowCamera", &SnowFarGround::snowCamera).required();
    d.field("reach", &SnowFarGround::reach).range(1.0, 5000.0);
    d.field("edgeSpacing", &SnowFarGround::edgeSpacing).range(0.01, 100.0);
}

void SnowFarGround::firstFrame() {
    MeshRenderer* r = sceneObject().findComponent<MeshRenderer>();
    if (!r) {
        Log::error("SnowFarGround on " + sceneObject().name + ": the object has no mesh renderer");
        enabled = false;
        return;
    }
    mesh_ = std::make_unique<Mesh>();
    buildSnowRing(*mesh_, snowCamera->planeSize.x, reach, edgeSpacing);
    r->setMesh(mesh_.get());
}

void SnowFarGround::update() {
    MeshRenderer* r = sceneObject().findComponent<MeshRenderer>();
    Material* m = r ? r->material(0) : nullptr;
    // Until the snow camera has a surface material, nothing is bound and the next update tries
    // again.
    if (!m || !snowCamera->surfaceMaterial()) return;
    // The initial fill as the snow height camera made it, at the start window's uv of each
    // ground point.
    const TerrainCamera& snow = *snowCamera;
    snow.bindFill(*m);
    m->setFloat("_SnowMaxHeight", snow.snowThickness);
}

void SnowFarGround::destroyed() {
    // The renderer must let go of the mesh before the reset frees it.
    if (MeshRenderer* r = sceneObject().findComponent<MeshRenderer>()) r->setMesh(nullptr);
    mesh_.reset();
}
}  // namespace tarla
