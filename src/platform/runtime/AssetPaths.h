#pragma once
#include <string>
#include <string_view>
#include "shared/DataResult.h"

namespace tarla {
// A path written in a data file or given by the player names a file under assets/: relative,
// forward slashes, no "..", no empty or "." parts, no backslashes or drive letters. Anything else
// is refused before the file system is touched.
bool isSafeAssetPath(std::string_view path);

// The assets folder: next to the executable, else the source tree the game was built from.
// Empty if neither has one.
std::string findAssetsRoot(const char* argv0);

// Whole file as text, unless it cannot be read or is not a regular file (platform/files).
DataResult<std::string> readTextFile(const std::string& path);
}  // namespace tarla
