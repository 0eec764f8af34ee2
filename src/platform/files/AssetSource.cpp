#include "platform/files/AssetSource.h"
#include <sys/stat.h>
#include <map>
#include <mutex>

namespace tarla {
namespace {
// Answers every read as "the archive cannot be opened", naming why.
class UnreadableAssets final : public AssetSource {
public:
    explicit UnreadableAssets(std::string why) : why_(std::move(why)) {}
    DataResult<std::vector<uint8_t>> read(const std::string& relative, size_t) const override {
        return DataError{relative, "", 0, why_};
    }
    Checked check(const std::string& relative) const override { return DataError{relative, "", 0, why_}; }
    std::vector<std::string> list(const std::string&) const override { return {}; }

private:
    std::string why_;
};

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

const AssetSource& assetSource(const std::string& root) {
    // One source per root for the whole run. Roots reach the readers as plain paths through every
    // loader (the engine's, the renderer's, physics and sound), so the sources are kept here,
    // by path, rather than handed down through each of them.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<AssetSource>> sources;
    std::lock_guard lock(mutex);
    std::unique_ptr<AssetSource>& source = sources[root];
    if (!source) {
        if (isRegularFile(root)) {
            std::string error;
            source = openAssetArchive(root, error);
            if (!source) source = std::make_unique<UnreadableAssets>(root + " is " + error);
        } else {
            source = openAssetFolder(root);
        }
    }
    return *source;
}

std::string assetRootFault(const std::string& root) {
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0) return "\"" + root + "\" does not exist";
    if (S_ISREG(st.st_mode)) {
        std::string error;
        if (!openAssetArchive(root, error)) return "\"" + root + "\" is " + error;
    } else if (!S_ISDIR(st.st_mode)) {
        return "\"" + root + "\" is neither an assets folder nor an asset archive";
    }
    if (!assetSource(root).check("scenes/build.json"))
        return "\"" + root + "\" holds no game assets (it has no scenes/build.json)";
    return {};
}
}  // namespace tarla
