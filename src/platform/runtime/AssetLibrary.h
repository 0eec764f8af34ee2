#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "shared/Asset.h"
#include "shared/DataResult.h"

namespace tarla {
// The assets named by scene files, loaded once per path and kept for the whole run (so a scene
// load does not reload what the previous scene used). Each kind of asset has a loader; the
// runtime brings the sprite loader, the renderer adds its own kinds.
class AssetLibrary {
public:
    // A fault the loader gives without a file is a fault of the file it was asked for.
    using Loader = std::function<DataResult<std::unique_ptr<Asset>>(AssetLibrary& library, const std::string& relativePath)>;

    explicit AssetLibrary(std::string root);
    ~AssetLibrary();

    const std::string& root() const { return root_; }
    std::string fullPath(const std::string& relativePath) const { return root_ + "/" + relativePath; }

    void setLoader(AssetKind kind, Loader loader);
    // The asset at that path, loading it on first use.
    DataResult<Asset*> get(AssetKind kind, const std::string& relativePath);

private:
    std::string root_;
    std::map<AssetKind, Loader> loaders_;
    std::map<std::pair<AssetKind, std::string>, std::unique_ptr<Asset>> loaded_;
};
}  // namespace tarla
