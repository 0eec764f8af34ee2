/*
 * Hands out assets by kind and path. A request has its path vetted first, then is answered from
 * the cache or passed to the loader registered for that kind. The library owns what it loads and
 * removes nothing, so callers hold plain pointers that last as long as it does.
 */
#include "platform/runtime/AssetLibrary.h"
#include <filesystem>
#include "platform/files/DataFile.h"
#include "platform/runtime/AssetPaths.h"
#include "shared/ui/Sprite.h"

namespace tarla {
namespace {
DataResult<std::unique_ptr<Asset>> loadSprite(AssetLibrary& library, const std::string& path) {
    const std::filesystem::path p(path);
    // The comparison is case-sensitive: "car.PNG" is refused.
    if (p.extension() != ".png") return DataError{path, "", 0, "a sprite must be a .png file"};
    if (Checked file = checkAssetFile(library.root(), path); !file) return file;
    auto sprite = std::make_unique<Sprite>();
    sprite->name = p.stem().string();
    return std::unique_ptr<Asset>(std::move(sprite));
}
}  // namespace

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) { setLoader(AssetKind::Sprite, loadSprite); }
AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::setLoader(AssetKind kind, Loader loader) { loaders_[kind] = std::move(loader); }

DataResult<Asset*> AssetLibrary::get(AssetKind kind, const std::string& path) {
    if (!isSafeAssetPath(path)) return DataError{"", "", 0, "\"" + path + "\" is not a path under assets/"};
    auto key = std::make_pair(kind, path);
    // The kind is part of the key, so one path asked for as two kinds gives two separate assets.
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) return DataError{"", "", 0, std::string("no loader for ") + assetKindName(kind) + " assets"};
    DataResult<std::unique_ptr<Asset>> asset = loader->second(*this, path);
    if (!asset) {
        DataErrors errors = std::move(asset).takeErrors();
        for (DataError& e : errors)
            if (e.file.empty()) e.file = path;
        return errors;
    }
    asset.value()->path = path;
    // Stored only after a successful load; a failed one leaves no entry, so the next request runs
    // the loader again.
    return (loaded_[key] = std::move(asset).value()).get();
}
}  // namespace tarla
