#pragma once
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"
#include "shared/render/TextureRegion.h"
#include "shared/render/Texture.h"

namespace tarla::gles {
class AssetCache;

// A texture asset: an image file (PNG, JPEG, TGA, BMP) decoded to RGBA8, or a render texture
// described in JSON ({ "width": 256, "height": 256, "depth": 16, "format": "RGBA32F",
// "samples": 1, "mipmaps": false }, at most 256 MB of GPU memory with its samples and depth), or
// a texture generated from a JSON description (see generateTexture: "checker", "noise"). An image may have settings beside it in "<file>.json":
// { "filter": "point" | "bilinear" | "trilinear", "wrap": "repeat" | "clamp" | "mirror",
//   "mipmaps": true }. Images default to trilinear, repeat, with mipmaps.
DataResult<std::unique_ptr<Texture>> loadTexture(AssetCache& assets, const std::string& path);

// A texture region: an image file (the whole image), or JSON naming an atlas texture and a
// region in pixels from its top-left corner: { "texture": "ui/atlas.png", "rect": [0, 0, 64, 64] }.
DataResult<std::unique_ptr<TextureRegion>> loadTextureRegion(AssetCache& assets, const std::string& path);
}  // namespace tarla::gles
