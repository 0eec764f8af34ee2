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
    tarla::DataErrors errors;
    engine->init(errors);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::DataErrors errors;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<tarla::Scene> scene = engine->loader().loadText(text, "scenes/fuzz.json", "fuzz", -1, errors);
    if (scene) scene->destroy();
    tarla::fuzz::forgetLog();
    return 0;
}
