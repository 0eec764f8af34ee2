// Level 1 as the player drives it, without rendering: the cost of one physics step of the level
// (vehicle, ground, obstacles, triggers) and a whole drive from the start to the finish as a
// real-time factor (game seconds per wall-clock second, on one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include "app/GameComponents.h"
#include "flow/ProgressKeys.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/PhysicsServer.h"

namespace {
using namespace tarla;

constexpr float frameTime = 1.0f / 60.0f;
constexpr const char* drive =
    "{\"press\": \"StartEngineButton\"}\n{\"wait_seconds\": 3}\n{\"key\": \"up\", \"down\": true}\n"
    "{\"wait_visible\": \"FinishPanel\", \"timeout\": 120}\n";

// The game as `tarla --no-render --scene level1` runs it.
struct Level1 {
    Level1() {
        Log::setEcho(false);
        installPhysicsServer(&physics);
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        engine = std::make_unique<Engine>(config);
        engine->setPhysics(&physics);
        registerGameComponents(*engine);
        LoadErrors errors;
        ok = engine->init(errors);
        // What the menu's level button writes: level 1's content group shows.
        if (ok) progress::writeSelection(progress::levelSelectionKey(1));
        ok = ok && engine->loadScene("level1", errors);
    }
    ~Level1() {
        engine.reset();
        installPhysicsServer(nullptr);
        Log::setEcho(true);
    }
    BulletWorld physics;
    std::unique_ptr<Engine> engine;
    bool ok = false;
};

void BM_Level1PhysicsStep(benchmark::State& state) {
    Level1 level;
    if (!level.ok) return state.SkipWithError("level1 did not load");
    for (int i = 0; i < 120; ++i) level.engine->frame(frameTime, frameTime);  // settled on its wheels
    Scene& scene = *level.engine->scene();
    const float fixed = timeState().fixedDeltaTime;
    for (auto _ : state) {
        scene.runPhysicsStep();
        level.physics.step(scene, fixed);
    }
}
BENCHMARK(BM_Level1PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Level1DriveToTheFinish(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        Level1 level;
        if (!level.ok) return state.SkipWithError("level1 did not load");
        PlayScript script;
        LoadErrors errors;
        script.parse(drive, "drive.jsonl", errors);
        level.engine->setScript(&script);
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!script.finished() && level.engine->scriptError().empty() && frames < 20000) {
            level.engine->frame(frameTime, frameTime);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * double(frameTime);
        if (!script.finished()) return state.SkipWithError("the drive did not reach the finish");
    }
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
    state.counters["realtime_factor"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_Level1DriveToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
