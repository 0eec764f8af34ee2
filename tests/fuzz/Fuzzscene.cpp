// A scene file: parsed, built with the game's component types over the shipped assets (its
// prefabs, materials and sounds), references resolved, then thrown away.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "FuzzSetup.h"
#include "FuzzGameEngine.h"
#include "shared/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    tarla::fuzz::gameEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = tarla::fuzz::gameEngine().loader().loadText(text, "scenes/fuzz.json", "fuzz", -1);
    if (scene) scene.value()->destroy();
    tarla::fuzz::forgetLog();
    return 0;
}
