/*
 * Judges asset paths by their text alone and locates the assets folder on disk. A folder counts as
 * the assets root only if it holds a "scenes" directory.
 */
#include "platform/runtime/AssetPaths.h"
#include <filesystem>
#include "platform/files/DataFile.h"

namespace tarla {
bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" start becomes 2, equal to the size, and the
    // empty last part is refused. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string findAssetsRoot(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Used only when the /proc link cannot be read; a relative argv0 is resolved against the
    // current directory.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        const fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside / "scenes", ec)) return beside.string();
    }
#ifdef TARLA_SOURCE_ASSETS
    if (fs::is_directory(fs::path(TARLA_SOURCE_ASSETS) / "scenes", ec)) return TARLA_SOURCE_ASSETS;
#endif
    return {};
}

DataResult<std::string> readTextFile(const std::string& path) { return readDataFile(path); }
}  // namespace tarla
