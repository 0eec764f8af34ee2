#pragma once
#include <string>
#include <string_view>

namespace tarla {
// Asset files are named by a path relative to the assets root ("shaders/lit.json"). Absolute
// paths, ".." or "." parts, empty parts and backslashes are refused, so data can never reach
// outside the assets folder.
bool isValidAssetPath(std::string_view relative, std::string* why = nullptr);
// root + "/" + relative; the path must be valid.
std::string assetFilePath(std::string_view root, std::string_view relative);
// The folder part of an asset path ("shaders" for "shaders/lit.json", "" for "a.json").
std::string_view assetFolder(std::string_view relative);
}  // namespace tarla
