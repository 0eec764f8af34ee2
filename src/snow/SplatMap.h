#pragma once
#include <memory>
#include "shared/render/Material.h"
#include "shared/render/PixelRect.h"
#include "shared/render/RenderTexture.h"

namespace tarla {
// The painters' splat map: 1024² float texels, no depth buffer (16-bit floats where the GPU
// cannot render 32-bit ones).
std::unique_ptr<RenderTexture> makeSplatMap();
// One mark: the splat map copied to a pooled temporary, then drawn back through the brush
// material, which reads the copy as "_MainTex" and adds the mark at "_Coordinate". Both are
// limited to the square the mark can reach (stampRect).
void stampSplat(RenderTexture& splat, const Material& brush);
// The splat texels a stamp of `brush` can change: its "_Size" (plus one) around "_Coordinate".
PixelRect stampRect(const RenderTexture& splat, const Material& brush);
}  // namespace tarla
