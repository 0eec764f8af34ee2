// An image file, decoded into a texture as a material's would be (no GPU).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/TextureLoader.h"

namespace {
std::string root;
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    root = tarla::fuzz::scratchFolder();
    std::filesystem::create_directories(root + "/textures");
    // Made once and kept to the end of the process: every input is decoded through this one cache
    // over the scratch folder.
    cache = new tarla::gles::AssetCache(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input overwrites the same file, so the loader reads these bytes from disk under a .png
    // name.
    tarla::fuzz::writeFile(root + "/textures/fuzz.png", data, size);
    (void)tarla::gles::loadTexture(*cache, "textures/fuzz.png");
    tarla::fuzz::forgetLog();
    return 0;
}
