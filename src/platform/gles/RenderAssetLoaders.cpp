#include "platform/gles/RenderAssetLoaders.h"
#include <filesystem>
#include <memory>
#include "platform/gles/AssetCache.h"
#include "platform/runtime/AssetLibrary.h"
#include "shared/render/Texture.h"
#include "shared/ui/Sprite.h"

namespace tarla::gles {
namespace {
// The library names the asset's path before the message; say only what the cache adds to it.
std::string messageOf(const DataError& e, const std::string& path) {
    if (e.file != path) return e.text();
    DataError inner{"", e.where, 0, e.message};
    return inner.text();
}

Texture* libraryTexture(AssetLibrary& library, const std::string& path, std::string& error) {
    return static_cast<Texture*>(library.get(AssetKind::Texture, path, error));
}

// The library's message without the path it starts with (the caller's report names it).
std::string withoutPath(const std::string& message, const std::string& path) {
    const std::string head = path + ": ";
    return message.compare(0, head.size(), head) == 0 ? message.substr(head.size()) : message;
}

// `keep` holds the cache for as long as the loaders exist (null when the caller owns it).
void installKinds(AssetLibrary& library, AssetCache& cache, std::shared_ptr<AssetCache> keep) {
    for (AssetKind kind : {AssetKind::Texture, AssetKind::Material, AssetKind::Shader, AssetKind::Mesh,
                           AssetKind::ComputeProgram, AssetKind::Font}) {
        library.setLoader(kind, [&cache, keep, kind](AssetLibrary&, const std::string& path, std::string& error) {
            DataError e;
            std::unique_ptr<Asset> asset = cache.loadOwned(kind, path, e);
            if (!asset) error = messageOf(e, path);
            return asset;
        });
    }
    cache.setTextureSource([&library](const std::string& path, DataError& error) -> Texture* {
        std::string why;
        Texture* t = libraryTexture(library, path, why);
        if (!t) error = DataError{"", "", 0, why};
        return t;
    });
}
}  // namespace

void installDataAssetLoaders(AssetLibrary& library) {
    auto cache = std::make_shared<AssetCache>(library.root());
    installKinds(library, *cache, cache);
}

void installRenderAssetLoaders(AssetLibrary& library, AssetCache& cache) {
    installKinds(library, cache, nullptr);
    library.setLoader(AssetKind::Sprite, [](AssetLibrary& lib, const std::string& path, std::string& error) {
        const std::filesystem::path p(path);
        if (p.extension() != ".png") {
            error = "a sprite must be a .png file";
            return std::unique_ptr<Asset>();
        }
        std::string why;
        Texture* texture = libraryTexture(lib, path, why);
        if (!texture) {
            error = withoutPath(why, path);
            return std::unique_ptr<Asset>();
        }
        // Filtering at an image's edge must not pick up the opposite edge.
        texture->wrapping = Wrapping::Clamp;
        auto sprite = std::make_unique<Sprite>();
        sprite->name = p.stem().string();
        sprite->gpuTexture = texture;
        return std::unique_ptr<Asset>(std::move(sprite));
    });
}
}  // namespace tarla::gles
