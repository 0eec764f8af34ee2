#include "snow/SplatMap.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "snow/SnowTargetFormat.h"

#include <algorithm>
#include <cmath>

namespace tarla {
std::unique_ptr<RenderTexture> makeSplatMap() {
    auto splat = std::make_unique<RenderTexture>(1024, 1024, 0, chooseSnowTargetFormat(1).format);
    splat->path = "splat map";
    // Nothing painted, opaque: the pointer painter's overlay shows it without blending.
    if (render::currentGpu()) {
        RenderTexture* previous = Draw::target();
        Draw::setTarget(splat.get());
        Draw::clear(false, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
        Draw::setTarget(previous);
    }
    return splat;
}

PixelRect stampRect(const RenderTexture& splat, const Material& brush) {
    // The brush marks the texels within max(_Size, 0.5) texels of _Coordinate (brush.frag).
    const vec2 size(float(splat.width()), float(splat.height()));
    const vec2 centre = vec2(brush.vectorProperty("_Coordinate")) * size;
    const float reach = std::max(brush.floatProperty("_Size"), 0.5f) + 1.0f;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(reach)) return PixelRect::whole(ivec2(size));
    const vec2 lo = glm::clamp(glm::floor(centre - reach), vec2(0.0f), size);
    const vec2 hi = glm::clamp(glm::ceil(centre + reach), vec2(0.0f), size);
    return PixelRect{int(lo.x), int(lo.y), int(hi.x - lo.x), int(hi.y - lo.y)};
}

void stampSplat(RenderTexture& splat, const Material& brush) {
    if (!render::currentGpu()) return;
    // Only the mark's square is copied aside and drawn: the brush leaves every other texel.
    const PixelRect mark = stampRect(splat, brush);
    if (mark.empty()) return;
    RenderTexture* copy = RenderTexture::takeTemporary(splat.width(), splat.height(), 0, splat.format());
    Draw::setScissor(mark);
    Draw::blit(splat, copy);
    Draw::blit(*copy, &splat, brush);
    Draw::clearScissor();
    RenderTexture::returnTemporary(copy);
}
}  // namespace tarla
