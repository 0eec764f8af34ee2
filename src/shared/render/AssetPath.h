#pragma once
#include <string>
#include <string_view>
#include "shared/DataResult.h"

namespace tarla {
// Asset files are named by a path relative to the assets root ("shaders/lit.json"). Absolute
// paths, ".." or "." parts, empty parts and backslashes are refused, so data can never reach
// outside the assets folder.
// The refusal names no file: the caller knows whose path it was.
Checked checkAssetPath(std::string_view relative);
inline bool isValidAssetPath(std::string_view relative) { return checkAssetPath(relative).ok(); }
// root + "/" + relative; the path must be valid.
std::string assetFilePath(std::string_view root, std::string_view relative);
// The folder part of an asset path ("shaders" for "shaders/lit.json", "" for "a.json").
std::string_view assetFolder(std::string_view relative);
}  // namespace tarla
