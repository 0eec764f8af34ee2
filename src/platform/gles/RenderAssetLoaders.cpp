#include "platform/gles/RenderAssetLoaders.h"
#include <filesystem>
#include <memory>
#include "platform/gles/AssetCache.h"
#include "platform/runtime/AssetLibrary.h"
#include "shared/render/Texture.h"
#include "shared/ui/Sprite.h"

namespace tarla::gles {
namespace {
// The library names the asset's path before the message: a fault of another file (the shader of
// a material) is told as a whole after it.
DataError underPath(const DataError& e, const std::string& path) {
    return e.file == path ? e : DataError{path, "", 0, e.text()};
}

DataResult<Texture*> libraryTexture(AssetLibrary& library, const std::string& path) {
    DataResult<Asset*> asset = library.get(AssetKind::Texture, path);
    if (!asset) return asset;
    return static_cast<Texture*>(*asset);
}

// `keep` holds the cache for as long as the loaders exist (null when the caller owns it).
void installKinds(AssetLibrary& library, AssetCache& cache, std::shared_ptr<AssetCache> keep) {
    for (AssetKind kind : {AssetKind::Texture, AssetKind::Material, AssetKind::Shader, AssetKind::Mesh,
                           AssetKind::ComputeProgram, AssetKind::Font}) {
        library.setLoader(kind, [&cache, keep, kind](AssetLibrary&, const std::string& path) -> DataResult<std::unique_ptr<Asset>> {
            DataResult<std::unique_ptr<Asset>> asset = cache.loadOwned(kind, path);
            if (!asset) return underPath(asset.error(), path);
            return asset;
        });
    }
    cache.setTextureSource([&library](const std::string& path) { return libraryTexture(library, path); });
}
}  // namespace

void installDataAssetLoaders(AssetLibrary& library) {
    auto cache = std::make_shared<AssetCache>(library.root());
    installKinds(library, *cache, cache);
}

void installRenderAssetLoaders(AssetLibrary& library, AssetCache& cache) {
    installKinds(library, cache, nullptr);
    library.setLoader(AssetKind::Sprite, [](AssetLibrary& lib, const std::string& path) -> DataResult<std::unique_ptr<Asset>> {
        const std::filesystem::path p(path);
        if (p.extension() != ".png") return DataError{path, "", 0, "a sprite must be a .png file"};
        DataResult<Texture*> loaded = libraryTexture(lib, path);
        if (!loaded) return underPath(loaded.error(), path);
        Texture* texture = *loaded;
        // Filtering at an image's edge must not pick up the opposite edge.
        texture->wrapping = Wrapping::Clamp;
        auto sprite = std::make_unique<Sprite>();
        sprite->name = p.stem().string();
        sprite->gpuTexture = texture;
        return std::unique_ptr<Asset>(std::move(sprite));
    });
}
}  // namespace tarla::gles
