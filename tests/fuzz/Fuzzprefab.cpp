// A prefab file, built on its own as check-scenes does, over the shipped assets.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "app/GameComponents.h"
#include "platform/runtime/Engine.h"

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
    (void)engine->loader().checkPrefabText(std::string(reinterpret_cast<const char*>(data), size), "prefabs/fuzz.json");
    tarla::fuzz::forgetLog();
    return 0;
}
