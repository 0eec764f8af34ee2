// Heap allocations of the whole game while its shipped play scripts drive every level, as
// `tarla --headless --no-render --mute --play assets/play/levelN.jsonl` runs them: the settings
// file, the SQLite store, sound (muted), Bullet and the engine, from the menu to the finish.
// Every operator new of every thread of the process is counted (CountingAllocator.h).
//
// A frame counts as steady when the level has been running for a few frames and nothing
// happened in it but driving: no scene load, no play-script step other than a wait going on
// (a press, a key, a step ending), no finish or crash. Steady frames must allocate nothing;
// the other frames' allocations are reported beside them.
//
// TARLA_BENCH_ALLOC_TRACE=1 prints a backtrace (to stderr) for the first allocations made in
// frames that may be steady; pass the "(+0x...)" offsets to `addr2line -Cfipe build/bench/game_alloc_bench`.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include "CountingAllocator.h"
#include "TempDir.h"
#include "app/GameComponents.h"
#include "flow/ProgressKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/SettingsFile.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/ui/Panel.h"
#include "Collect.h"

namespace {
using namespace tarla;

constexpr float frameTime = 1.0f / 60.0f;
// Frames after a scene has loaded that still count as its start.
constexpr int startFrames = 3;
constexpr int frameLimit = 20000;

std::atomic<int> tracesLeft{16};
thread_local bool insideTrace = false;

void traceAllocation() {
    if (insideTrace || tracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    insideTrace = true;
    static const char header[] = "---- heap allocation in a frame that may be steady:\n";
    [[maybe_unused]] const ssize_t written = ::write(2, header, sizeof header - 1);
    void* frames[40];
    backtrace_symbols_fd(frames, backtrace(frames, 40), 2);
    insideTrace = false;
}

// Whether the drive is over: the finish or the crash panel shows.
bool driveOver(const Scene& scene) {
    for (const char* name : {"FinishPanel", "CrashPanel"})
        if (const SceneObject* o = scene.find(name))
            if (const Panel* p = o->findComponent<Panel>(); p && p->enabled) return true;
    return false;
}

bool tracing() {
    const char* v = std::getenv("TARLA_BENCH_ALLOC_TRACE");
    return v && *v && std::string(v) != "0";
}

struct Counts {
    long long steadyFrames = 0, steadyAllocations = 0, steadyAllocatingFrames = 0;
    long long otherFrames = 0, otherAllocations = 0;
};

// Plays assets/play/levelN.jsonl from the menu on a store where level N is open.
bool play(int level, Counts& counts, std::string& error) {
    testing::TempDir folder;
    EngineConfig config;
    config.assetsRoot = TARLA_SOURCE_ASSETS;
    config.prefsPath = folder.file("prefs.sqlite");
    SettingsFile settings(folder.file("settings.json"));
    setSettingsBackend(&settings);
    bool ok = false;
    {
        AudioSystem audio({.mute = true});
        BulletWorld physics;
        installPhysicsServer(&physics);
        Engine engine(config);
        engine.setPhysics(&physics);
        DataErrors errors;
        PlayScript script;
        const std::string file = std::string(TARLA_SOURCE_ASSETS) + "/play/level" + std::to_string(level) + ".jsonl";
        if (registerGameComponents(engine) && collect(engine.init(), errors) && collect(script.load(file), errors) &&
            collect(engine.loadScene("menu"), errors)) {
            Prefs::writeInt(progress::levelKey(level), 1);
            engine.setScript(&script);
            const std::string levelScene = progress::levelKey(level);
            const Scene* lastScene = nullptr;
            int sinceLoad = 0;
            for (int frame = 0; frame < frameLimit && !script.finished() && engine.scriptError().empty() &&
                                !engine.quitRequested();
                 ++frame) {
                const Scene* scene = engine.scene();
                sinceLoad = scene == lastScene ? sinceLoad + 1 : 0;
                lastScene = scene;
                const bool mayBeSteady =
                    scene && scene->name() == levelScene && sinceLoad >= startFrames && !driveOver(*scene);
                const size_t stepBefore = script.position();
                const int logBefore = int(Log::lines().size());
                if (mayBeSteady && tracing()) testing::setAllocationHook(traceAllocation);
                const long long before = testing::heapAllocations();
                engine.frame(frameTime, frameTime);
                const long long made = testing::heapAllocations() - before;
                testing::setAllocationHook(nullptr);
                const bool steady = mayBeSteady && engine.scene() == scene && script.position() == stepBefore &&
                                    int(Log::lines().size()) == logBefore && !driveOver(*scene);
                if (steady) {
                    counts.steadyFrames += 1;
                    counts.steadyAllocations += made;
                    counts.steadyAllocatingFrames += made > 0;
                } else {
                    counts.otherFrames += 1;
                    counts.otherAllocations += made;
                }
            }
            ok = script.finished() && engine.scriptError().empty();
            if (!ok) error = engine.scriptError().empty() ? "the script did not finish" : engine.scriptError();
        } else {
            error = errors.empty() ? "the game did not start" : errors.front().text();
        }
        installPhysicsServer(nullptr);
    }
    setSettingsBackend(nullptr);
    return ok;
}

void BM_LevelPlayAllocations(benchmark::State& state) {
    Counts counts;
    for (auto _ : state) {
        std::string error;
        if (!play(int(state.range(0)), counts, error)) return state.SkipWithError(error.c_str());
    }
    state.counters["steady_frames"] = double(counts.steadyFrames);
    state.counters["steady_allocs"] = double(counts.steadyAllocations);
    state.counters["steady_allocating_frames"] = double(counts.steadyAllocatingFrames);
    state.counters["other_frames"] = double(counts.otherFrames);
    state.counters["other_allocs"] = double(counts.otherAllocations);
}
BENCHMARK(BM_LevelPlayAllocations)->ArgName("level")->DenseRange(1, progress::levelCount)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    Log::setEcho(false);
    // backtrace() loads its unwinder on first use: do that before any frame is watched.
    void* frame[1];
    backtrace(frame, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
