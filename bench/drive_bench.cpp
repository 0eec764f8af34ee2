// Level 1 as the player drives it, without rendering: the cost of one physics step of the level
// (vehicle, ground, obstacles, triggers) and a whole drive from the start to the finish as a
// real-time factor (game seconds per wall-clock second, on one core), and the frame of the finish,
// which waits for its progress write's commit before it is shown.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include "EngineRig.h"
#include "TempDir.h"
#include "app/GameComponents.h"
#include "flow/ProgressKeys.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/PhysicsServer.h"
#include "Collect.h"

namespace {
using namespace tarla;

constexpr float frameTime = 1.0f / 60.0f;
constexpr const char* drive =
    "{\"press\": \"StartEngineButton\"}\n{\"wait_seconds\": 3}\n{\"key\": \"up\", \"down\": true}\n"
    "{\"wait_visible\": \"FinishPanel\", \"timeout\": 120}\n";

// The game as `tarla --no-render --scene levelN` runs it after the menu's level button (level 1
// unless told); with a progress store on that file if one is given.
struct Level1 {
    explicit Level1(const std::string& prefsPath = "", int level = 1) {
        Log::setEcho(false);
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        config.prefsPath = prefsPath;
        rig.usePhysics(physics);
        engine = &rig.make(config, [](Engine& e) { registerGameComponents(e); });
        // The level selected, as its button in the menu leaves it: the shared farm shows its group.
        progress::writeSelection(progress::levelSelectionKey(level));
        DataErrors errors;
        ok = collect(engine->init(), errors) && collect(engine->loadScene(progress::levelKey(level)), errors);
    }
    ~Level1() {
        rig.stop();
        Log::setEcho(true);
    }
    // The rig's context first: the world is made in it.
    tarla::testing::EngineRig rig;
    BulletWorld physics;
    Engine* engine = nullptr;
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
    Level1 level("", 10);
    if (!level.ok) return state.SkipWithError("level10 did not load");
    PlayScript script;
    DataErrors errors;
    collect(script.parse("{\"press\": \"StartEngineButton\"}\n{\"wait_seconds\": 3}\n{\"key\": \"up\", \"down\": true}\n",
                 "drive.jsonl"), errors);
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
        DataErrors errors;
        collect(script.parse(drive, "drive.jsonl"), errors);
        level.engine->setScript(&script);
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!script.finished() && level.engine->scriptError().empty() && frames < 20000) {
            level.engine->frame(frameTime, frameTime);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * double(frameTime);
        if (!script.finished()) {
            static std::string why;
            why = "the drive did not reach the finish: " + level.engine->scriptError();
            return state.SkipWithError(why.c_str());
        }
    }
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
    state.counters["realtime_factor"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_Level1DriveToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(3);

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The frame in which level 1's finish is reached and "level2" is written, its wall time (with the
// wait for the commit, which makes the finish durable before it is shown) next to the CPU time of
// the game's thread, with the progress store on a file in the system temp folder (TMPDIR picks
// the disk); /1 with another connection holding the store's write lock all the while, so that the
// wait runs out and the frame is shown with the note that saving goes on. The frames around it,
// which save nothing and never wait, are the drive's median frame. The benchmark's own time is
// the whole drive.
void BM_Level1FinishFrame(benchmark::State& state) {
    const bool locked = state.range(0) == 1;
    double finishWall = 0.0, finishCpu = 0.0, medianWall = 0.0, medianCpu = 0.0;
    for (auto _ : state) {
        testing::TempDir folder;
        const std::string path = folder.file("prefs.sqlite");
        Level1 level(path);
        if (!level.ok) return state.SkipWithError("level1 did not load");
        // The level's selection, written as it loaded, is on disk before the store is locked: the
        // finish frame is the first to wait.
        level.engine->frame(frameTime, frameTime);
        if (!level.engine->prefs()->waitUntilSaved(std::chrono::seconds(20)))
            return state.SkipWithError("the selection was not saved");
        sqlite3* other = nullptr;
        if (locked) {
            sqlite3_open(path.c_str(), &other);
            sqlite3_busy_timeout(other, 5000);
            if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                return state.SkipWithError("cannot lock the store");
        }
        PlayScript script;
        DataErrors errors;
        collect(script.parse(drive, "drive.jsonl"), errors);
        level.engine->setScript(&script);
        StorePrefs& prefs = *level.engine->prefs();
        std::vector<double> walls, cpus;
        bool finished = false;
        while (!script.finished() && level.engine->scriptError().empty() && walls.size() < 20000) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuSeconds();
            level.engine->frame(frameTime, frameTime);
            const double cpu = threadCpuSeconds() - cpuStart;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            walls.push_back(wall);
            cpus.push_back(cpu);
            if (!finished && prefs.get("level2") == 1) {
                finished = true;
                finishWall += wall;
                finishCpu += cpu;
            }
        }
        if (!finished) return state.SkipWithError("the drive did not reach the finish");
        std::nth_element(walls.begin(), walls.begin() + long(walls.size() / 2), walls.end());
        std::nth_element(cpus.begin(), cpus.begin() + long(cpus.size() / 2), cpus.end());
        medianWall += walls[walls.size() / 2];
        medianCpu += cpus[cpus.size() / 2];
        if (other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        if (!prefs.waitUntilSaved(std::chrono::seconds(20))) return state.SkipWithError("the finish was not saved");
    }
    const double n = double(state.iterations());
    state.counters["finish_wall_us"] = finishWall / n * 1e6;
    state.counters["finish_cpu_us"] = finishCpu / n * 1e6;
    state.counters["median_wall_us"] = medianWall / n * 1e6;
    state.counters["median_cpu_us"] = medianCpu / n * 1e6;
}
BENCHMARK(BM_Level1FinishFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
