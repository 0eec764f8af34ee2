// A compute program file among the shipped compute sources: its kernels and their sources put together (no GPU: nothing is compiled).
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "shared/Asset.h"

namespace {
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    cache = new tarla::gles::AssetCache(tarla::fuzz::shippedAssetsCopy());  // kept to the end of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::fuzz::writeFile(cache->root() + "/compute/fuzz.json", data, size);
    // Loaded afresh each time; what it names (shaders, textures, sources) comes from the shipped files.
    (void)cache->loadOwned(tarla::AssetKind::ComputeProgram, "compute/fuzz.json");
    tarla::fuzz::forgetLog();
    return 0;
}
