#include "snow/SplatMap.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "snow/SnowTargetFormat.h"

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

void stampSplat(RenderTexture& splat, const Material& brush) {
    if (!render::currentGpu()) return;
    RenderTexture* copy = RenderTexture::takeTemporary(splat.width(), splat.height(), 0, splat.format());
    Draw::blit(splat, copy);
    Draw::blit(*copy, &splat, brush);
    RenderTexture::returnTemporary(copy);
}
}  // namespace tarla
