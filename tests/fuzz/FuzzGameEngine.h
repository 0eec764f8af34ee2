#pragma once
// The game's engine over the shipped assets, for the fuzz targets that build scenes and prefabs.
#include "app/GameComponents.h"
#include "platform/runtime/Engine.h"

namespace tarla::fuzz {
// Made on first use and never destroyed: the process ends without running down the engine's
// statics in some order.
inline Engine& gameEngine() {
    static Engine* engine = [] {
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        auto* made = new Engine(config);
        registerGameComponents(*made);
        (void)made->init();
        return made;
    }();
    return *engine;
}
}  // namespace tarla::fuzz
