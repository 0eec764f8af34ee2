// Heap allocations of the whole game while its shipped play scripts drive every level, as
// `tarla --headless --no-render --mute --play assets/play/levelN.jsonl` runs them: the settings
// file, the SQLite store, sound (muted), Bullet and the engine, from the menu to the finish.
// Every operator new of every thread of the process is counted (CountingAllocator.h).
//
// BM_LevelRenderedAllocations plays the winter levels the same way with the real renderer on
// the headless context (the GPU driver, Mesa's software rasterizer, and its threads included)
// for the first frames of each drive, and counts every malloc, calloc, realloc and aligned
// allocation of every thread of the process, C libraries' too: this file puts its own in
// front of the C library's.
//
// The headless counts are the game thread's: the store's saver thread commits progress while
// frames go on, and what it allocates is reported beside them (other_thread_allocs), not
// charged to whichever frame it fell in. The rendered counts are the whole process's.
//
// A frame counts as steady when the level has been running for a few frames and nothing
// happened in it but driving: no scene load, no play-script step other than a wait going on
// (a press, a key, a step ending), no finish or crash. Steady frames must allocate nothing;
// the other frames' allocations are reported beside them.
//
// TARLA_BENCH_ALLOC_TRACE=1 prints a backtrace (to stderr) for the first 16 allocations made in
// frames that may be steady (=N: the first N); pass the "(+0x...)" offsets to `addr2line -Cfipe build/bench/game_alloc_bench`.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include "EngineScope.h"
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
#include "BenchGpu.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/SceneRenderer.h"
#include "Collect.h"

// Every C heap allocation of the process, counted on its way to the C library's allocator
// (glibc exports its own under these names). Sanitizer builds keep their allocator.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}
namespace {
std::atomic<long long> cAllocations{0};
std::atomic<void (*)()> cHook{nullptr};
void countC() {
    cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (auto h = cHook.load(std::memory_order_relaxed)) h();
}
}  // namespace
extern "C" {
void* malloc(size_t size) {
    countC();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    countC();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    countC();
    return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) {
    countC();
    return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) {
    countC();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
    countC();
    void* p = __libc_memalign(align, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
namespace {
constexpr bool countsProcess = true;
long long processAllocations() { return cAllocations.load(std::memory_order_relaxed); }
void setProcessHook(void (*h)()) { cHook.store(h, std::memory_order_relaxed); }
}  // namespace
#else
namespace {
constexpr bool countsProcess = false;
long long processAllocations() { return tarla::testing::heapAllocations(); }
void setProcessHook(void (*h)()) { tarla::testing::setAllocationHook(h); }
}  // namespace
#endif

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
    if (!v || !*v || std::string(v) == "0") return false;
    static const bool counted = [&] {
        if (const int n = std::atoi(v); n > 1) tracesLeft = n;
        return true;
    }();
    return counted;
}

struct Counts {
    long long steadyFrames = 0, steadyAllocations = 0, steadyAllocatingFrames = 0;
    long long otherFrames = 0, otherAllocations = 0;
    long long otherThreadAllocations = 0;  // headless: by the other threads while frames ran
};

// Plays assets/play/levelN.jsonl from the menu on a store where level N is open. With `hook`
// the frames are drawn by it, every C allocation of the process is counted, and the play ends
// after `levelFrames` frames in the level.
bool play(int level, Counts& counts, std::string& error, gles::SceneRenderer* hook = nullptr, int levelFrames = 0) {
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
        if (hook) gles::installRenderAssetLoaders(engine.assets(), bench::gpu().renderer->assets());
        if (registerGameComponents(engine) && collect(engine.init(), errors) && collect(script.load(file), errors) &&
            collect(engine.loadScene("menu"), errors)) {
            if (hook) engine.setRenderer(hook);
            Prefs::writeInt(progress::levelKey(level), 1);
            engine.setScript(&script);
            const std::string levelScene = progress::levelKey(level);
            const Scene* lastScene = nullptr;
            int sinceLoad = 0;
            int inLevel = 0;
            auto allocations = [&] { return hook ? processAllocations() : testing::threadHeapAllocations(); };
            for (int frame = 0; frame < frameLimit && !script.finished() && engine.scriptError().empty() &&
                                !engine.quitRequested() && (!hook || inLevel < levelFrames);
                 ++frame) {
                const Scene* scene = engine.scene();
                sinceLoad = scene == lastScene ? sinceLoad + 1 : 0;
                lastScene = scene;
                const bool mayBeSteady =
                    scene && scene->name() == levelScene && sinceLoad >= startFrames && !driveOver(*scene);
                inLevel += scene && scene->name() == levelScene ? 1 : 0;
                const size_t stepBefore = script.position();
                const int logBefore = int(Log::lines().size());
                if (mayBeSteady && tracing()) {
                    if (hook) setProcessHook(traceAllocation);
                    else testing::setAllocationHook(traceAllocation);
                }
                const long long before = allocations(), everyBefore = testing::heapAllocations();
                engine.frame(frameTime, frameTime);
                if (hook) glFinish();  // the rasterizer's work of the frame is done inside it
                const long long made = allocations() - before;
                if (!hook) counts.otherThreadAllocations += testing::heapAllocations() - everyBefore - made;
                testing::setAllocationHook(nullptr);
                setProcessHook(nullptr);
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
            ok = (script.finished() || (hook && inLevel >= levelFrames)) && engine.scriptError().empty();
            if (hook) engine.setRenderer(nullptr);
            if (!ok) error = engine.scriptError().empty() ? "the script did not finish" : engine.scriptError();
        } else {
            error = errors.empty() ? "the game did not start" : errors.front().text();
        }
        installPhysicsServer(nullptr);
    }
    if (hook) bench::gpu().renderer->assets().setTextureSource(nullptr);
    setSettingsBackend(nullptr);
    return ok;
}

void BM_LevelPlayAllocations(benchmark::State& state) {
    tarla::testing::EngineScope scope;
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
    state.counters["other_thread_allocs"] = double(counts.otherThreadAllocations);
}
BENCHMARK(BM_LevelPlayAllocations)->ArgName("level")->DenseRange(1, progress::levelCount)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames drawn in each winter level: its start, the engine started, and the first stretch of
// the drive with the snow falling.
constexpr int renderedFrames = 600;

void BM_LevelRenderedAllocations(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    if (!countsProcess) return state.SkipWithError("a sanitizer build keeps its own allocator");
    gles::SceneRenderer hook(*bench::gpu().renderer, gles::SceneRenderer::loadDefaults(bench::gpu().renderer->assets()));
    Counts counts;
    for (auto _ : state) {
        std::string error;
        if (!play(int(state.range(0)), counts, error, &hook, renderedFrames)) return state.SkipWithError(error.c_str());
    }
    hook.sceneChanged(nullptr);
    state.counters["steady_frames"] = double(counts.steadyFrames);
    state.counters["steady_allocs"] = double(counts.steadyAllocations);
    state.counters["steady_allocating_frames"] = double(counts.steadyAllocatingFrames);
    state.counters["other_frames"] = double(counts.otherFrames);
    state.counters["other_allocs"] = double(counts.otherAllocations);
}
BENCHMARK(BM_LevelRenderedAllocations)->ArgName("level")->Arg(18)->Arg(19)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);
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
