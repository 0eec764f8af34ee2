#include "platform/runtime/AssetLibrary.h"
#include <filesystem>
#include "platform/files/DataFile.h"
#include "platform/runtime/AssetPaths.h"
#include "shared/ui/Sprite.h"

namespace tarla {
namespace {
std::unique_ptr<Asset> loadSprite(AssetLibrary& library, const std::string& path, std::string& error) {
    const std::filesystem::path p(path);
    if (p.extension() != ".png") {
        error = "a sprite must be a .png file";
        return nullptr;
    }
    if (!isAssetFile(library.root(), path, &error)) return nullptr;
    auto sprite = std::make_unique<Sprite>();
    sprite->name = p.stem().string();
    return sprite;
}
}  // namespace

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) { setLoader(AssetKind::Sprite, loadSprite); }
AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::setLoader(AssetKind kind, Loader loader) { loaders_[kind] = std::move(loader); }

Asset* AssetLibrary::get(AssetKind kind, const std::string& path, std::string& error) {
    if (!isSafeAssetPath(path)) {
        error = "\"" + path + "\" is not a path under assets/";
        return nullptr;
    }
    auto key = std::make_pair(kind, path);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) {
        error = std::string("no loader for ") + assetKindName(kind) + " assets";
        return nullptr;
    }
    std::unique_ptr<Asset> asset = loader->second(*this, path, error);
    if (!asset) {
        error = path + ": " + error;
        return nullptr;
    }
    asset->path = path;
    return (loaded_[key] = std::move(asset)).get();
}
}  // namespace tarla
