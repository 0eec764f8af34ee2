// A shader pass's render state (blend, depth, cull, colour writes, point sprites) read from any JSON value.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/RenderStateJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto pass = tarla::gles::Json::parse(data, data + size, nullptr, false);
    if (pass.is_discarded()) return 0;
    tarla::RenderState state;
    (void)tarla::gles::readRenderState(pass, state, "shaders/fuzz.json", "/passes/0");
    return 0;
}
