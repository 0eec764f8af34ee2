#include "platform/gles/CameraPass.h"
#include <algorithm>
#include <span>
#include "shared/Camera.h"
#include "shared/Transform.h"
#include "shared/render/CommandList.h"
#include "shared/render/Frustum.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Skybox.h"

namespace tarla::gles {
namespace {
void runCommandLists(const Camera& camera, CameraStage event) {
    for (const CommandList* list : camera.commandLists(event)) list->run();
}
}  // namespace

View CameraPass::viewOf(const Camera& camera) {
    View v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.position = camera.transform().position();
    v.nearPlane = camera.nearPlane;
    v.farPlane = camera.farPlane;
    return v;
}

void CameraPass::clear(const Camera& camera) {
    switch (camera.clearMode) {
        case CameraClear::Sky: {
            const Skybox* sky = Skybox::current();
            const Material* material = sky && sky->material ? sky->material : sky_;
            Draw::clear(true, true, camera.backgroundColor);
            if (material) Draw::sky(*material);
            break;
        }
        case CameraClear::Color: Draw::clear(true, true, camera.backgroundColor); break;
        case CameraClear::DepthOnly: Draw::clear(true, false, vec4(0.0f)); break;
        case CameraClear::Keep: break;
    }
}

void CameraPass::collect(const View& view) {
    list_.clear();
    culled_ = 0;
    const Frustum frustum = Frustum::fromViewProjection(view.projection * view.view);
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isLive()) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const mat4 objectToWorld = r->transform().toWorldMatrix();
        if (!frustum.intersects(transformBounds(mesh->bounds(), objectToWorld))) {
            ++culled_;
            continue;
        }
        const int subMeshes = std::max(mesh->subMeshCount(), 1);
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = r->drawMaterial(s);
            if (!material) material = fallback_;
            if (material) list_.add(*mesh, s, *material, objectToWorld);
        }
    }
    list_.sort(view);
}

void CameraPass::render(Camera& camera) {
    RenderTexture* previousTarget = Draw::target();
    const View previousView = render::gpu().view();
    Camera* previousCamera = Camera::rendering();
    Camera::setRendering(&camera);

    Draw::setTarget(camera.targetTexture);
    const View view = viewOf(camera);
    Draw::setView(view);
    clear(camera);
    runCommandLists(camera, CameraStage::BeforeOpaque);

    collect(view);
    const Replacement* replacement = nullptr;
    if (camera.replacementShader) {
        replacement_.shader = camera.replacementShader;
        replacement_.tag = camera.replacementTag;
        replacement = &replacement_;
    }
    const auto& items = list_.items();
    // Sorted by queue: the opaque ones (queues below 2500) come first.
    const auto firstTransparent = std::find_if(items.begin(), items.end(), [](const DrawList::Item& item) {
        return item.material->renderQueue >= 2500;
    });
    const auto split = static_cast<size_t>(firstTransparent - items.begin());
    Draw::items(std::span(items).first(split), replacement);
    runCommandLists(camera, CameraStage::AfterOpaque);
    Draw::items(std::span(items).subspan(split), replacement);
    drawn_ = static_cast<int>(items.size());
    runCommandLists(camera, CameraStage::BeforeEffects);
    runCommandLists(camera, CameraStage::AfterAll);

    Camera::setRendering(previousCamera);
    Draw::setView(previousView);
    Draw::setTarget(previousTarget);
}
}  // namespace tarla::gles
