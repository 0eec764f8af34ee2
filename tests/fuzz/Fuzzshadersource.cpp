// A GLSL source file among the shipped shaders, put together with its #include lines as for a
// pass; then the same text read as a compiler's log against that source (the log's file:line
// numbers are mapped back through it).
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/ShaderSource.h"

namespace {
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    cache = new tarla::gles::AssetCache(tarla::fuzz::shippedAssetsCopy());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::fuzz::writeFile(cache->root() + "/shaders/fuzz.glsl", data, size);
    using tarla::gles::ShaderStage;
    const ShaderStage stage = size % 3 == 0 ? ShaderStage::Vertex : size % 3 == 1 ? ShaderStage::Fragment : ShaderStage::Compute;
    auto source = tarla::gles::assembleShaderSource(stage, "shaders/fuzz.glsl", {"FOG", "KERNEL_INDEX=3"}, cache->sourceReader());
    if (source) (void)tarla::gles::describeCompileLog(std::string(reinterpret_cast<const char*>(data), size), *source);
    tarla::fuzz::forgetLog();
    return 0;
}
