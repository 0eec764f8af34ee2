// Assets from the assets folder: a file is read only when its resolved path (links followed)
// lies inside the resolved folder, and only when it is a regular file.
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include "platform/files/AssetSource.h"
#include "platform/files/FileChecks.h"

namespace tarla {
namespace {
class FolderAssets final : public AssetSource {
public:
    explicit FolderAssets(std::string root) : root_(std::move(root)) {}

    DataResult<std::vector<uint8_t>> read(const std::string& relative, size_t maxBytes) const override {
        DataResult<std::string> resolved = files::resolveInside(root_, relative);
        if (!resolved) return resolved.error();
        std::vector<uint8_t> out;
        if (Checked got = files::readInto(*resolved, out, maxBytes); !got)
            return DataError{relative, "", 0, got.error().message};
        return out;
    }

    Checked check(const std::string& relative) const override {
        DataResult<std::string> resolved = files::resolveInside(root_, relative);
        if (!resolved) return resolved.error();
        struct stat st {};
        if (::stat(resolved->c_str(), &st) != 0)
            return DataError{relative, "", 0, std::string("cannot open: ") + std::strerror(errno)};
        if (std::string reason = files::kindFault(st.st_mode); !reason.empty()) return DataError{relative, "", 0, reason};
        // Unreadable: refused with no reason of its own.
        if (::access(resolved->c_str(), R_OK) != 0) return DataError{relative, "", 0, ""};
        return {};
    }

    std::vector<std::string> list(const std::string& folder) const override {
        namespace fs = std::filesystem;
        std::vector<std::string> out;
        std::error_code ec;
        const fs::path dir = fs::path(root_) / folder;
        if (!fs::is_directory(dir, ec)) return out;
        // Whatever is there, folders and links too: a reader refuses what is not a regular file
        // inside the folder, and says so.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            out.push_back(it->path().lexically_relative(root_).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string root_;
};
}  // namespace

std::unique_ptr<AssetSource> openAssetFolder(const std::string& root) { return std::make_unique<FolderAssets>(root); }
}  // namespace tarla
