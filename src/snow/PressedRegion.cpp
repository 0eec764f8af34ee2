#include "snow/PressedRegion.h"
#include <climits>
#include <cmath>
#include "shared/Camera.h"
#include "shared/Transform.h"
#include "shared/render/CommandList.h"
#include "shared/render/Frustum.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"

namespace tarla {
PixelRect PressedRegion::onTarget(const Camera& camera, const Bounds& box) {
    const ivec2 size = camera.pixelSize();
    const mat4 toClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    vec2 lo(INFINITY), hi(-INFINITY);
    for (int c = 0; c < 8; ++c) {
        const vec3 corner(c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y, c & 4 ? box.max.z : box.min.z);
        const vec4 clip = toClip * vec4(corner, 1.0f);
        const float w = camera.orthographic ? 1.0f : std::max(clip.w, 1e-6f);
        const vec2 pixel = (vec2(clip) / w * 0.5f + 0.5f) * vec2(size);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    const ivec2 from(glm::floor(lo)), to(glm::ceil(hi));
    return PixelRect{from.x, from.y, to.x - from.x, to.y - from.y};
}

PixelRect PressedRegion::pressedBy(const Camera& camera, std::string_view tag) {
    const PixelRect whole = PixelRect::whole(camera.pixelSize());
    PixelRect covered;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isLive()) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        bool presses = false;
        for (int s = 0; s < std::max(mesh->subMeshCount(), 1) && !presses; ++s)
            if (const Material* m = r->drawMaterial(s)) presses = m->shader().hasTag(tag);
        if (!presses) continue;
        const Bounds box = transformBounds(mesh->bounds(), r->transform().toWorldMatrix());
        covered = covered.united(onTarget(camera, box).intersected(whole));
    }
    return covered;
}

PixelRect PressedRegion::reachedByLists(const Camera& camera) {
    const PixelRect whole = PixelRect::whole(camera.pixelSize());
    PixelRect reached;
    for (int e = 0; e < cameraStageCount; ++e)
        for (const CommandList* list : camera.commandLists(CameraStage(e))) {
            if (!list->reach) return whole;
            reached = reached.united(onTarget(camera, *list->reach).intersected(whole));
        }
    return reached;
}

PixelRect PressedRegion::next(const Camera& camera, std::string_view tag) {
    const ivec2 size = camera.pixelSize();
    const PixelRect whole = PixelRect::whole(size);
    pressed_ = pressedBy(camera, tag).grown(margin).intersected(whole);
    reached_ = reachedByLists(camera).grown(margin).intersected(whole);
    const int tx = (size.x + tile - 1) / tile, ty = (size.y + tile - 1) / tile;
    if (tx != tilesX_ || ty != tilesY_) {
        tilesX_ = tx;
        tilesY_ = ty;
        lastWorked_.assign(size_t(tx) * size_t(ty), INT_MIN / 2);
    }
    mark(pressed_);
    mark(reached_);
    if (frames_ < settleFrames) {
        ++frames_;
        return whole;
    }
    ++frames_;
    return pressed_.united(reached_).united(unsettled().intersected(whole));
}

void PressedRegion::mark(const PixelRect& texels) {
    if (texels.empty()) return;
    const int x0 = texels.x / tile, y0 = texels.y / tile;
    const int x1 = (texels.xMax() - 1) / tile, y1 = (texels.yMax() - 1) / tile;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) lastWorked_[size_t(y * tilesX_ + x)] = frames_;
}

PixelRect PressedRegion::unsettled() const {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < tilesY_; ++y)
        for (int x = 0; x < tilesX_; ++x) {
            if (frames_ - lastWorked_[size_t(y * tilesX_ + x)] > rutSettleFrames) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return PixelRect{x0 * tile, y0 * tile, (x1 - x0 + 1) * tile, (y1 - y0 + 1) * tile};
}
}  // namespace tarla
