// A prefab file, built on its own as check-scenes does, over the shipped assets.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "FuzzGameEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    tarla::fuzz::gameEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)tarla::fuzz::gameEngine().loader().checkPrefabText(text, "prefabs/fuzz.json");
    tarla::fuzz::forgetLog();
    return 0;
}
