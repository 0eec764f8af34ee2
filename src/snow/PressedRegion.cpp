/*
 * Works out which rectangle of the snow camera's target needs work this frame. next projects
 * tagged renderers and command list reaches to texels, stamps the touched tiles with the frame
 * number, and joins both rectangles with the box around tiles worked recently. moveBy shifts that
 * history when the window moves, so tile ages stay with their ground. The tile grid is sized in
 * next, and moveBy must be given that same target size.
 */
#include "snow/PressedRegion.h"
#include <algorithm>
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
        // The bits of c pick min or max per axis: c = 5 takes max x, min y, max z.
        const vec3 corner(c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y, c & 4 ? box.max.z : box.min.z);
        const vec4 clip = toClip * vec4(corner, 1.0f);
        // Keeps corners at or behind the camera from dividing by zero or flipping sign.
        const float w = camera.orthographic ? 1.0f : std::max(clip.w, 1e-6f);
        const vec2 pixel = (vec2(clip) / w * 0.5f + 0.5f) * vec2(size);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // Rounds outwards so partly covered texels count: 3.2 to 7.5 becomes x = 3, width 5.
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
        // One tagged submesh is enough, and the whole mesh's bounds then count. A mesh reporting
        // no submeshes still has slot 0 tested.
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
    // Rounds up so a partial last tile is kept: 100 texels need 13 tiles.
    const int tx = (size.x + tile - 1) / tile, ty = (size.y + tile - 1) / tile;
    if (tx != tilesX_ || ty != tilesY_) {
        tilesX_ = tx;
        tilesY_ = ty;
        // Half of INT_MIN reads as worked long ago, yet subtracting it from a frame number does
        // not overflow as INT_MIN would.
        lastWorked_.assign(size_t(tx) * size_t(ty), INT_MIN / 2);
    }
    // Marking comes before the settling return, so presses in the first frames are remembered
    // afterwards.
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
    // xMax is exclusive, hence the -1: texels 5 to 16 touch tiles 0 to 2. The indices are
    // unchecked, so the rectangle must already be clipped to the target.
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
    // One box around all recent tiles, including idle ones between them. It can pass the target's
    // edge on a partial tile, so next clips it.
    return PixelRect{x0 * tile, y0 * tile, (x1 - x0 + 1) * tile, (y1 - y0 + 1) * tile};
}

void PressedRegion::moveBy(ivec2 texels, ivec2 size) {
    const PixelRect whole = PixelRect::whole(size);
    pressed_ = PixelRect{pressed_.x - texels.x, pressed_.y - texels.y, pressed_.width, pressed_.height}.intersected(whole);
    reached_ = PixelRect{reached_.x - texels.x, reached_.y - texels.y, reached_.width, reached_.height}.intersected(whole);
    if (lastWorked_.empty()) return;
    // A tile now holds what lay `texels` further on: it keeps the latest work of the tiles that
    // covered those texels. Ground that comes into view is fresh fill, worked as the fill was at
    // the start, for the first frames only.
    const int fresh = frames_ - rutSettleFrames + settleFrames;
    // A separate buffer, since writing in place would overwrite tiles still to be read.
    std::vector<int> moved(lastWorked_.size(), INT_MIN / 2);
    for (int y = 0; y < tilesY_; ++y)
        for (int x = 0; x < tilesX_; ++x) {
            const int sx0 = x * tile + texels.x, sy0 = y * tile + texels.y;
            const int sx1 = sx0 + tile - 1, sy1 = sy0 + tile - 1;
            int latest = INT_MIN / 2;
            bool outside = false;
            // Stepping by tile - 1 visits just the four corners, enough because a tile-sized
            // square overlaps at most two tiles per axis. With a shift of 3, tile 0 reads texels 3
            // and 10, so tiles 0 and 1.
            for (int sy = sy0; sy <= sy1; sy += tile - 1)
                for (int sx = sx0; sx <= sx1; sx += tile - 1) {
                    if (sx < 0 || sy < 0 || sx >= size.x || sy >= size.y) {
                        outside = true;
                        continue;
                    }
                    latest = std::max(latest, lastWorked_[size_t((sy / tile) * tilesX_ + sx / tile)]);
                }
            // At frame 1000 fresh is 432, so the tile passes the 600-frame limit after frame 1032,
            // 32 frames on. The max keeps any later real work.
            moved[size_t(y * tilesX_ + x)] = outside ? std::max(latest, fresh) : latest;
        }
    lastWorked_.swap(moved);
}
}  // namespace tarla
