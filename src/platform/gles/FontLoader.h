#pragma once
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"
#include "shared/render/Font.h"

namespace tarla::gles {
class AssetCache;

// A TrueType font file baked at `pixelHeight` into an atlas: printable ASCII, Latin-1 and the
// Turkish letters (ğ Ğ ı İ ş Ş).
DataResult<std::unique_ptr<Font>> loadFont(AssetCache& assets, const std::string& path, float pixelHeight = 40.0f);
}  // namespace tarla::gles
