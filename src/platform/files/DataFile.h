#pragma once
// Every data file the game reads (scenes, prefabs, materials, shaders, models, images, sounds,
// settings, play scripts) comes through here: a regular file only (a directory, a FIFO or a
// device is refused, never opened for reading), no bigger than a limit. Assets come from the
// root's asset source (AssetSource.h): the assets folder, where the resolved path must lie inside
// the resolved folder, or an asset archive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
// Larger than any asset we ship by far; a bigger file is a mistake, not a level.
constexpr size_t maxDataFileBytes = size_t(256) << 20;

// The whole file at `path`, or an error of that path whose message is the reason ("is a
// directory", "is not a regular file", "is larger than ...").
DataResult<std::string> readDataFile(const std::string& path, size_t maxBytes = maxDataFileBytes);

// root/relative, refused when the path (links resolved) leaves the root. `relative` must
// already be a checked asset path (no "..", not absolute); errors name it.
DataResult<std::string> readAssetFile(const std::string& root, const std::string& relative,
                                      size_t maxBytes = maxDataFileBytes);
DataResult<std::vector<uint8_t>> readAssetBytes(const std::string& root, const std::string& relative,
                                                size_t maxBytes = maxDataFileBytes);
// A regular file inside the root, as readAssetFile would accept it (size aside); the refusal
// names `relative` and says why ("file not found", "is a directory, not a file").
Checked checkAssetFile(const std::string& root, const std::string& relative);
inline bool isAssetFile(const std::string& root, const std::string& relative) { return checkAssetFile(root, relative).ok(); }
// The asset files under `folder` of the root, subfolders too, as sorted relative paths.
std::vector<std::string> listAssetFiles(const std::string& root, const std::string& folder);
}  // namespace tarla
