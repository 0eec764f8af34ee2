/*
 * Draws one camera's picture in a fixed order: save the current state, set target, scissor and
 * view, clear, collect the visible submeshes, draw them in two halves around the sky, and put the
 * state back. collect() fills and sorts list_, which render() then splits at the first transparent
 * queue. The camera's command lists run between these steps, so moving a step changes what they
 * find in the target.
 */
#include "platform/gles/CameraPass.h"
#include <algorithm>
#include <limits>
#include <span>
#include "shared/Camera.h"
#include "shared/Transform.h"
#include "shared/render/CommandList.h"
#include "shared/render/Frustum.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Skybox.h"

namespace tarla::gles {
namespace {
void runCommandLists(const Camera& camera, CameraStage event) {
    for (const CommandList* list : camera.commandLists(event)) list->run();
}
// The screen's frame has a depth buffer; a target texture may have none.
bool hasDepth(const Camera& camera) { return !camera.targetTexture || camera.targetTexture->depthBits() > 0; }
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

const Material* CameraPass::skyOf(const Camera& camera) const {
    if (camera.clearMode != CameraClear::Sky) return nullptr;
    const Skybox* sky = Skybox::current();
    // The scene's own sky material wins over the one given to the constructor. Both may be null,
    // and then only the background colour shows.
    return sky && sky->material ? sky->material : sky_;
}

void CameraPass::clear(const Camera& camera) {
    switch (camera.clearMode) {
        case CameraClear::Sky:
            // The first flag clears depth and the second colour. Colour is cleared for a sky too,
            // since skyOf() may find no material to cover it.
            Draw::clear(true, true, camera.backgroundColor);
            // Without a depth buffer the sky cannot wait for the objects: it goes under them.
            if (const Material* sky = skyOf(camera); sky && !hasDepth(camera)) Draw::sky(*sky);
            break;
        case CameraClear::Color: Draw::clear(true, true, camera.backgroundColor); break;
        // Colour is kept, so the colour passed here has no effect.
        case CameraClear::DepthOnly: Draw::clear(true, false, vec4(0.0f)); break;
        case CameraClear::Keep: break;
    }
}

namespace {
// Pixels across the target that a sphere of this radius and centre covers in the view.
float pixelsAcross(const View& view, float targetHeight, vec3 centre, float radius) {
    // Perspective: the clip w is the distance along the view; orthographic: 1.
    const bool perspective = view.projection[2][3] != 0.0f;
    const float w = perspective ? -(view.view * vec4(centre, 1.0f)).z : 1.0f;
    // In perspective this also catches spheres behind the eye, where w is zero or negative, and so
    // keeps the division below from a zero. The largest float means such an object is never
    // dropped as too small.
    if (w <= radius) return std::numeric_limits<float>::max();  // around the eye
    // Clip space is 2 units high, hence half the target height. With a 90 degree field of view
    // projection[1][1] is 1, so a radius of 0.5 at distance 100 on 1000 rows gives 5 pixels; at
    // distance 1000 it gives 0.5 and the object is left out.
    return 2.0f * radius * view.projection[1][1] / w * targetHeight * 0.5f;
}
}  // namespace

void CameraPass::collect(const View& view, float targetHeight) {
    list_.clear();
    culled_ = 0;
    const Frustum frustum = Frustum::fromViewProjection(view.projection * view.view);
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isLive()) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const mat4 objectToWorld = r->transform().toWorldMatrix();
        const Bounds world = transformBounds(mesh->bounds(), objectToWorld);
        // The sphere's radius is half the box's diagonal, so it encloses the box. culled_ counts
        // whole renderers, while drawn_ counts submeshes, so the two do not add up to one total.
        if (!frustum.intersects(world) ||
            pixelsAcross(view, targetHeight, world.center(), glm::length(world.size()) * 0.5f) <= smallestPixels) {
            ++culled_;
            continue;
        }
        // A mesh that reports no submeshes is still drawn once, as submesh 0.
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
    // Taken before anything is changed and put back at the end, so a render started in the middle
    // of another leaves the outer one's target, view, scissor and camera as they were.
    RenderTexture* previousTarget = Draw::target();
    const View previousView = render::gpu().view();
    Camera* previousCamera = Camera::rendering();
    Camera::setRendering(&camera);

    Draw::setTarget(camera.targetTexture);
    const std::optional<PixelRect> previousScissor = render::gpu().scissor();
    render::gpu().setScissor(camera.scissor);
    const View view = viewOf(camera);
    Draw::setView(view);
    clear(camera);
    runCommandLists(camera, CameraStage::BeforeOpaque);

    // The height is asked for after setTarget(), so the size test measures against this camera's
    // own target.
    collect(view, float(render::gpu().renderTargetSize().y));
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
    // Queues 2000, 2450 and 3000 give a split of 2. With no transparent item the split is the
    // list's size and the second half is empty. This relies on the sort in collect().
    const auto split = static_cast<size_t>(firstTransparent - items.begin());
    Draw::items(std::span(items).first(split), replacement);
    // The sky where the opaque objects left the depth at its clear.
    if (const Material* sky = skyOf(camera); sky && hasDepth(camera)) Draw::sky(*sky);
    runCommandLists(camera, CameraStage::AfterOpaque);
    Draw::items(std::span(items).subspan(split), replacement);
    drawn_ = static_cast<int>(items.size());
    runCommandLists(camera, CameraStage::BeforeEffects);
    runCommandLists(camera, CameraStage::AfterAll);

    Camera::setRendering(previousCamera);
    render::gpu().setScissor(previousScissor);
    Draw::setView(previousView);
    Draw::setTarget(previousTarget);
}
}  // namespace tarla::gles
