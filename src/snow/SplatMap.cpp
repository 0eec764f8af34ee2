#include "snow/SplatMap.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Graphics.h"
#include "snow/SnowTargetFormat.h"

namespace tarla {
std::unique_ptr<RenderTexture> makeSplatMap() {
    auto splat = std::make_unique<RenderTexture>(1024, 1024, 0, chooseSnowTargetFormat(1).format);
    splat->path = "splat map";
    return splat;
}

void stampSplat(RenderTexture& splat, const Material& brush) {
    if (!render::currentGpu()) return;
    RenderTexture* copy = RenderTexture::GetTemporary(splat.width(), splat.height(), 0, splat.format());
    Graphics::Blit(splat, copy);
    Graphics::Blit(*copy, &splat, brush);
    RenderTexture::ReleaseTemporary(copy);
}
}  // namespace tarla
