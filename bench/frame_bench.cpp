// A whole rendered frame of a driving level at 1280 x 720, as the player sees it while driving:
// level 1 (the shared farm) and level 12 (snow), shadows on and off, at 100 % and 50 % of the
// screen's resolution. Besides the frame's wall time it reports what each pass costs with the
// rasterizer's work finished: the bench waits for the GPU after every pass (the game does not),
// so the passes do not overlap and their sum is a little more than a frame. Each pass has its
// wall time ("<pass>_ms"), the CPU time all threads spent on it ("<pass>_cpu_ms") and the game
// thread's share of that ("<pass>_main_ms").
// LP_NUM_THREADS sets how many threads Mesa's rasterizer uses.
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include "EngineRig.h"
#include "BenchGpu.h"
#include "app/GameComponents.h"
#include "flow/ProgressKeys.h"
#include "platform/gles/Gl.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/FrameTimings.h"
#include "shared/Scene.h"
#include "shared/Settings.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"
#include "Collect.h"

namespace {
using namespace tarla;
using Clock = std::chrono::steady_clock;

constexpr float frameTime = 1.0f / 60.0f;
// Driving for this long before the measured frames, without drawing: the engine is running,
// the vehicle is under way and its camera follows it.
constexpr int driveFrames = 300;

using bench::Gpu;
using bench::gpu;

std::string driveScript(int level, bool drive) {
    std::string s = "{\"press\": \"StartEngineButton\"}\n{\"wait_seconds\": 3}\n";
    if (!drive) return s;  // parked with the engine running
    // The first ten levels are straight roads; the later ones wind.
    s += level <= 10 ? "{\"key\": \"up\", \"down\": true}\n" : "{\"drive_along\": \"Route\"}\n";
    return s;
}

// CPU time of the whole process (the rasterizer's threads too), in milliseconds: the work a pass
// asks for, which other programs on the machine change far less than its wall time.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
double processCpuMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }
// The game's own thread only: what the pass costs before the rasterizer's threads take over.
double mainThreadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }

// Milliseconds of each pass over the measured frames, with the GPU's work finished: wall time,
// the CPU time of all threads and of the game's thread.
class PassClock {
public:
    void start() {
        mark_ = Clock::now();
        cpuMark_ = processCpuMs();
        mainMark_ = mainThreadCpuMs();
    }
    void end(std::string_view pass) {
        glFinish();
        const Clock::time_point now = Clock::now();
        const double cpu = processCpuMs(), main = mainThreadCpuMs();
        Totals& t = totals_[std::string(pass)];
        t.wall += std::chrono::duration<double, std::milli>(now - mark_).count();
        t.cpu += cpu - cpuMark_;
        t.main += main - mainMark_;
        mark_ = now;
        cpuMark_ = cpu;
        mainMark_ = main;
    }
    struct Totals {
        double wall = 0.0, cpu = 0.0, main = 0.0;
    };
    const std::map<std::string, Totals>& totals() const { return totals_; }

private:
    Clock::time_point mark_;
    double cpuMark_ = 0.0, mainMark_ = 0.0;
    std::map<std::string, Totals> totals_;
};

// range(0): level; range(1): shadows (the effects setting) off or on; range(2): resolution in
// percent. `drive`: under way along the road, else parked with the engine running.
void levelFrame(benchmark::State& state, bool drive) {
    tarla::testing::EngineRig rig;
    const int level = int(state.range(0));
    Gpu& g = gpu();
    // Set once in the rig's context; the engine made in it starts from these settings.
    GameSettings settings = Settings::get();
    settings.effects = state.range(1) != 0;
    settings.resolutionScale = float(state.range(2)) / 100.0f;
    Settings::set(settings);
    gles::SceneRenderer hook(*g.renderer, gles::SceneRenderer::loadDefaults(g.renderer->assets()));
    {
        Log::setEcho(false);
        BulletWorld physics;
        rig.usePhysics(physics);
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        Engine& engine = rig.make(config, [](Engine& e) { registerGameComponents(e); });
        gles::installRenderAssetLoaders(engine.assets(), g.renderer->assets());
        DataErrors errors;
        PlayScript script;
        const std::string scene = progress::levelKey(level);
        if (collect(engine.init(), errors) && collect(script.parse(driveScript(level, drive), "drive.jsonl"), errors)) {
            // What the menu writes when the level's button is pressed.
            progress::writeSelection(progress::levelSelectionKey(level));
            if (collect(engine.loadScene(scene), errors)) {
                engine.setScript(&script);
                if (Settings::get().effects != settings.effects || Settings::get().resolutionScale != settings.resolutionScale)
                    state.SkipWithError("the engine does not run with this row's settings");
                for (int i = 0; i < driveFrames; ++i) engine.frame(frameTime, frameTime);
                engine.setRenderer(&hook);
                hook.sceneChanged(engine.scene());
                for (int warm = 0; warm < 10; ++warm) {
                    engine.frame(frameTime, frameTime);
                    glFinish();
                }
                PassClock passes;
                hook.passEnded = [&](std::string_view pass) { passes.end(pass); };
                double logicMs = 0.0;
                for (auto _ : state) {
                    passes.start();
                    engine.frame(frameTime, frameTime);
                    passes.end("present");
                    const FrameTimings& t = Timings::lastFrame();
                    logicMs += t.physicsMs + t.updateMs + t.afterUpdateMs;
                }
                hook.passEnded = nullptr;
                const double frames = double(state.iterations());
                for (const auto& [pass, t] : passes.totals()) {
                    // The first pass's time runs from the start of the frame: take the logic out.
                    const double logic = pass == "shadows" ? logicMs : 0.0;
                    state.counters[pass + "_ms"] = (t.wall - logic) / frames;
                    state.counters[pass + "_cpu_ms"] = (t.cpu - logic) / frames;
                    state.counters[pass + "_main_ms"] = (t.main - logic) / frames;
                }
                state.counters["logic_ms"] = logicMs / frames;
                state.counters["draws"] = hook.lastFrame().draws;
                state.counters["shadow_casters"] = hook.lastFrame().shadowCasters;
                state.counters["ui_quads"] = hook.lastFrame().uiQuads;
                if (!engine.scriptError().empty()) state.SkipWithError(engine.scriptError().c_str());
            } else {
                state.SkipWithError("the level does not load");
            }
        } else {
            state.SkipWithError("the engine or the script did not start");
        }
        engine.setRenderer(nullptr);
        hook.sceneChanged(nullptr);
        rig.stop();
        Log::setEcho(true);
    }
    g.renderer->assets().setTextureSource(nullptr);
}
void BM_LevelFrame(benchmark::State& state) { levelFrame(state, true); }
// range(3): 0 parked, 1 driving.
void BM_WinterFrame(benchmark::State& state) { levelFrame(state, state.range(3) != 0); }

BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "shadows", "scale"})
    ->ArgsProduct({{1, 12}, {0, 1}, {100, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The winter levels against the green level 1, parked and driving, in one run: the snow window
// follows the vehicle and moves every few frames while it drives. 120 frames keep the car on its
// way (2 s of a 25-30 s drive).
BENCHMARK(BM_WinterFrame)
    ->ArgNames({"level", "shadows", "scale", "drive"})
    ->ArgsProduct({{1, 12, 18}, {1}, {100}, {0, 1}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
