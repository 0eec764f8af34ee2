// A scene file: parsed, built with the game's component types over the shipped assets (its
// prefabs, materials and sounds), references resolved, then thrown away.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "FuzzSetup.h"
#include "app/GameComponents.h"
#include "platform/runtime/Engine.h"
#include "shared/Scene.h"

namespace {
tarla::Engine* engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    tarla::EngineConfig config;
    config.assetsRoot = TARLA_SOURCE_ASSETS;
    // Never destroyed: the process ends without running down the engine's statics in some order.
    engine = new tarla::Engine(config);
    tarla::registerGameComponents(*engine);
    (void)engine->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = engine->loader().loadText(text, "scenes/fuzz.json", "fuzz", -1);
    if (scene) scene.value()->destroy();
    tarla::fuzz::forgetLog();
    return 0;
}
