// A font file, checked and baked into its atlas as at start (at a small size: what is checked and
// read does not depend on it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/FontLoader.h"
#include "shared/render/Font.h"

namespace {
std::string root;
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    root = tarla::fuzz::scratchFolder();
    std::filesystem::create_directories(root + "/fonts");
    cache = new tarla::gles::AssetCache(root);  // kept to the end of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::fuzz::writeFile(root + "/fonts/fuzz.ttf", data, size);
    (void)tarla::gles::loadFont(*cache, "fonts/fuzz.ttf", 12.0f);
    tarla::fuzz::forgetLog();
    return 0;
}
