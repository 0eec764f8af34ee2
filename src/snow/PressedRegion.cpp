#include "snow/PressedRegion.h"
#include <cmath>
#include "shared/Camera.h"
#include "shared/Transform.h"
#include "shared/render/Frustum.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"

namespace tarla {
PixelRect PressedRegion::pressedBy(const Camera& camera, std::string_view tag) {
    const ivec2 size = camera.pixelSize();
    const mat4 toClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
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
        const PixelRect onTarget{from.x, from.y, to.x - from.x, to.y - from.y};
        covered = covered.united(onTarget.intersected(PixelRect::whole(size)));
    }
    return covered;
}

PixelRect PressedRegion::next(const Camera& camera, std::string_view tag, bool everything) {
    const PixelRect whole = PixelRect::whole(camera.pixelSize());
    recent_[size_t(at_)] = everything ? whole : pressedBy(camera, tag).grown(margin).intersected(whole);
    at_ = (at_ + 1) % settleFrames;
    if (frames_ < settleFrames) {
        ++frames_;
        return whole;
    }
    PixelRect region;
    for (const PixelRect& r : recent_) region = region.united(r);
    return region;
}

void PressedRegion::moveBy(ivec2 texels, ivec2 size) {
    for (PixelRect& r : recent_)
        if (!r.empty()) r = PixelRect{r.x - texels.x, r.y - texels.y, r.width, r.height}.intersected(PixelRect::whole(size));
}
}  // namespace tarla
