#pragma once
// Where the game's assets come from: the assets folder on the desktop, one archive file where a
// package holds them (a phone's), the same way for every reader. The path rules live here once:
// a checked relative path, regular files only (no folders, links out of the root, devices), and
// a size limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The whole file; the fault names `relative` and says why ("file not found", "is a
    // directory, not a file", "is larger than ...").
    virtual DataResult<std::vector<uint8_t>> read(const std::string& relative, size_t maxBytes) const = 0;
    // Whether `relative` is a file that read() would give (size aside); the fault as read()'s.
    virtual Checked check(const std::string& relative) const = 0;
    // The relative paths of the files under `folder` ("scenes"), its subfolders too, sorted. A
    // folder also lists whatever else is there (subfolders, links, devices), which read() refuses
    // with its reason: a checker lists them to say so.
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
};

// The source of an assets root: a zip archive when `root` is a file, else the folder. Made at the
// first use of that root and kept for the run (an archive's index is read once).
const AssetSource& assetSource(const std::string& root);
// Why `root` cannot hold assets (not there, not a folder or a readable archive); empty when it can.
std::string assetRootFault(const std::string& root);

std::unique_ptr<AssetSource> openAssetFolder(const std::string& root);
// Null, with the reason in `error`, when the file is not a readable zip archive.
std::unique_ptr<AssetSource> openAssetArchive(const std::string& path, std::string& error);
}  // namespace tarla
