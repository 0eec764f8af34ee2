// One JSON text read three ways a texture's JSON is: as a texture file (a render texture or a
// generated one), as an atlas region and as the settings file beside an image.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/TextureLoader.h"
#include "shared/Asset.h"

namespace {
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    const std::string& root = tarla::fuzz::shippedAssetsCopy();
    std::filesystem::copy_file(root + "/ui/white.png", root + "/textures/fuzz-image.png",
                               std::filesystem::copy_options::overwrite_existing);
    cache = new tarla::gles::AssetCache(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = cache->root();
    tarla::fuzz::writeFile(root + "/textures/fuzz.json", data, size);
    tarla::fuzz::writeFile(root + "/textures/fuzz-image.png.json", data, size);
    (void)cache->loadOwned(tarla::AssetKind::Texture, "textures/fuzz.json");
    (void)cache->loadOwned(tarla::AssetKind::Texture, "textures/fuzz-image.png");
    // Regions are read as the UI reads them (its atlas textures are kept in the cache).
    (void)tarla::gles::loadTextureRegion(*cache, "textures/fuzz.json");
    tarla::fuzz::forgetLog();
    return 0;
}
