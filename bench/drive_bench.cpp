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

// The game as `tarla --no-render --scene levelN` runs it after the menu's level button.
struct Level1 {
    explicit Level1(int level = 1) {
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
        if (ok) progress::writeSelection(progress::levelSelectionKey(level));
        ok = ok && engine->loadScene(progress::levelKey(level), errors);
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
    const float fixed = timeState().stepTime;
    for (auto _ : state) {
        scene.runPhysicsStep();
        level.physics.step(scene, fixed);
    }
}
BENCHMARK(BM_Level1PhysicsStep)->Unit(benchmark::kMicrosecond);

// One physics step of level 10 (the shared farm with its ten content groups, 300-odd
// colliders) while the vehicle drives: the components' physicsStep moments and the Bullet world.
// Under callgrind, `--toggle-collect=*stepLevelPhysics*` counts the instructions per step.
[[gnu::noinline]] void stepLevelPhysics(Scene& scene, BulletWorld& physics, float dt) {
    scene.runPhysicsStep();
    physics.step(scene, dt);
}

void BM_Level10PhysicsFrame(benchmark::State& state) {
    Level1 level(10);
    if (!level.ok) return state.SkipWithError("level10 did not load");
    PlayScript script;
    LoadErrors errors;
    script.parse("{\"press\": \"StartEngineButton\"}\n{\"wait_seconds\": 3}\n{\"key\": \"up\", \"down\": true}\n",
                 "drive.jsonl", errors);
    level.engine->setScript(&script);
    for (int i = 0; i < 300; ++i) level.engine->frame(frameTime, frameTime);  // under way
    Scene& scene = *level.engine->scene();
    const float fixed = timeState().stepTime;
    for (auto _ : state) stepLevelPhysics(scene, level.physics, fixed);
}
BENCHMARK(BM_Level10PhysicsFrame)->Unit(benchmark::kMicrosecond)->Iterations(500);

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
