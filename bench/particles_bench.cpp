// The snow flakes' costs on the headless context (Mesa's software rasterizer; set
// LP_NUM_THREADS=2 for the figures of docs/perf.md), at 6,400, 100k and 1M flakes:
// - Simulate: one frame's dispatch of the Box kernel with a winter level's colliders (three
//   boxes, two capsules) and effectors (wind and a whirl), the flakes in steady fall;
// - TrivialKernel: a kernel that only reads each flake and writes it back moved by its speed,
//   over the same buffer: the floor the simulation is measured against;
// - Draw: the flakes in view of a driving camera's place (about half of them) made into quads
//   and drawn into a 1280x720 target; "quads" counts them. DrawNoneInView: the same camera
//   looking away, so the quad pass runs over every flake and next to nothing is drawn.
// Each iteration waits for the GPU (glFinish), so the time is the GPU's work.
//
// Instruction counts: under `valgrind --tool=callgrind --instr-atstart=no` only the measured
// iterations are counted (every thread, the rasterizer's too), and each benchmark run ends in a
// dump of its own named "<benchmark>/<flakes> x<iterations>", so callgrind_annotate gives each
// one's instructions; outside valgrind the markers cost nothing.
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers (a machine without valgrind) the counting marks do nothing.
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <glm/gtc/quaternion.hpp>
#include "EngineScope.h"
#include "BenchGpu.h"
#include "particles/ParticleComponents.h"
#include "particles/ParticleRendererGPU.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/Gl.h"
#include "platform/gles/Renderer.h"
#include "platform/runtime/Engine.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/render/Draw.h"
#include "shared/render/GeneratedQuads.h"
#include "shared/render/RenderComponents.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/View.h"

namespace {
using namespace tarla;

// The trivial kernel lives in an assets folder of its own (a temp copy of the flake records'
// includes), so the shipped assets stay as they are.
struct TrivialKernel {
    std::string root;
    std::unique_ptr<gles::AssetCache> assets;
};

std::string readAll(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TrivialKernel& trivialKernel() {
    static TrivialKernel k = [] {
        TrivialKernel out;
        char dir[] = "/tmp/tarla-particles-bench-XXXXXX";
        out.root = mkdtemp(dir);
        for (const char* d : {"/compute/include", "/shaders/include"}) std::filesystem::create_directories(out.root + d);
        for (const char* f : {"compute/include/snow_records.glsl", "shaders/include/snow_particle.glsl"})
            writeAll(out.root + "/" + f, readAll(std::string(TARLA_SOURCE_ASSETS) + "/" + f));
        writeAll(out.root + "/compute/trivial.comp", R"(
#include "compute/include/snow_records.glsl"
layout(local_size_x = 32) in;
uniform float deltaTime;
void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(particles.length())) return;
    Particle p = particles[i];
    p.position.xyz += p.speedLife.xyz * deltaTime;
    p.speedLife.w -= deltaTime;
    particles[i] = p;
}
)");
        writeAll(out.root + "/compute/trivial.json",
                 R"({ "source": "compute/trivial.comp", "kernels": [ { "name": "Move" } ] })");
        out.assets = std::make_unique<gles::AssetCache>(out.root, bench::gpu().renderer->device());
        return out;
    }();
    return k;
}

// A winter level's snowfall round the pickup, as tools/make_levels.py builds it.
struct Snowfall : tarla::testing::EngineScope {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench", 0);
    ParticleRendererGPU* system = nullptr;

    SceneObject& object(const char* name, vec3 at) {
        SceneObject& o = scene->createObject(name, nullptr);
        o.transform().localPosition = at;
        return o;
    }

    explicit Snowfall(int flakes) {
        registerEngineComponents(registry);
        registerRenderComponents(registry);
        registerPhysicsComponents(registry);
        registerParticleComponents(registry);
        Log::setEcho(false);
        gles::AssetCache& assets = bench::gpu().renderer->assets();
        auto& s = add<ParticleRendererGPU>(object("Snowfall", vec3(0, 13, 10)), "ParticleRendererGPU");
        system = &s;
        s.particlesLoad = flakes / warpSize;
        s.updateParticles = assets.computeProgram("compute/snow_particles.json").valueOr(nullptr);
        s.particleMaterial = assets.material("materials/particles/snow_flake.json").valueOr(nullptr);
        s.flakeQuads = assets.computeProgram("compute/flake_quads.json").valueOr(nullptr);
        s.emitterShape = EmitterShape::Box;
        s.emitterSize = vec3(30, 3, 30);
        s.fillShape = 1;
        s.randomizeInitDir = 1;
        s.minInitSpeed = 0.2f;
        s.maxInitSpeed = 0.6f;
        s.minLifeTime = 8;
        s.maxLifeTime = 12;
        s.minDrag = 2.5f;
        s.maxDrag = 4.5f;
        s.groundLevel = 0.15f;
        s.radius = 0.04f;
        s.bounceSlideThreshold = 6;
        s.minScale = 0.9f;
        s.maxScale = 1.6f;
        const vec3 boxes[3][2] = {{{0, 1.67f, 5.45f}, {1.72f, 0.74f, 1.4f}},
                                  {{0, 1.07f, 6.65f}, {1.84f, 0.46f, 1.0f}},
                                  {{0, 1.52f, 3.8f}, {1.78f, 0.38f, 1.76f}}};
        for (const auto& b : boxes) {
            SceneObject& o = object("Box", b[0]);
            o.transform().localScale = b[1];
            s.boxArray.push_back(&add<BoxCollider>(o, "BoxCollider"));
        }
        for (float z : {7.15f, 2.85f}) {
            SceneObject& o = object("Bumper", vec3(0, 0.89f, z));
            o.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1));
            auto& c = add<CapsuleCollider>(o, "CapsuleCollider");
            c.radius = 0.14f;
            c.height = 1.95f;
            s.capsuleArray.push_back(&c);
        }
        SceneObject& wind = object("Wind", vec3(0, 3, 18));
        wind.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0));
        auto& w = add<ParticleEffectorGPU>(wind, "ParticleEffectorGPU");
        w.radius = 22;
        w.force = 2.5f;
        SceneObject& whirl = object("Whirl", vec3(-17, 0, 34));
        whirl.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), vec3(1, 0, 0));
        auto& t = add<ParticleEffectorGPU>(whirl, "ParticleEffectorGPU");
        t.effectorType = ParticleEffectorType::Tornado;
        t.radius = 6;
        t.force = 8;
        t.attraction = 3;
        s.effectorArray = {&w, &t};
        scene->start();
        // Into the steady fall: twelve seconds of frames (a longest life), so that about half the
        // flakes lie on the ground and some against the pickup, as they do a while into a level;
        // two seconds in, every flake is still in the air and none near a collider.
        for (int i = 0; i < 360; ++i) frame();
        glFinish();
    }
    ~Snowfall() { scene->destroy(); }
    void frame() {
        TimeState& t = timeState();
        t.frameTime = 1.0f / 30.0f;
        t.gameTime += t.frameTime;
        t.frameNumber += 1;
        scene->runFirstFrames();
        scene->runUpdate();
    }
};

// One snowfall of each size for all the benchmarks and their repetitions: twelve seconds of
// a million flakes take a while to simulate. The fall is steady by then, so the measured frames
// see the same mix of flakes whichever benchmark ran before.
Snowfall& snowfall(int flakes) {
    bench::gpu();
    static std::map<int, std::unique_ptr<Snowfall>> falls;
    std::unique_ptr<Snowfall>& s = falls[flakes];
    if (!s) s = std::make_unique<Snowfall>(flakes);
    return *s;
}

// Counting on under callgrind for one measured iteration only.
struct Counted {
    Counted() { CALLGRIND_START_INSTRUMENTATION; }
    ~Counted() { CALLGRIND_STOP_INSTRUMENTATION; }
};

void dumpCounts(const char* name, const benchmark::State& state) {
    const std::string label =
        std::string(name) + "/" + std::to_string(state.range(0)) + " x" + std::to_string(state.iterations());
    CALLGRIND_DUMP_STATS_AT(label.c_str());
}

void Simulate(benchmark::State& state) {
    Snowfall& snow = snowfall(static_cast<int>(state.range(0)));
    // The snowfalls outlive the benchmarks, each in its own context: run this one's.
    EngineContext::Use current(snow.engineContext);
    for (auto _ : state) {
        Counted counted;
        snow.frame();
        glFinish();
    }
    dumpCounts("Simulate", state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TrivialKernel(benchmark::State& state) {
    Snowfall& snow = snowfall(static_cast<int>(state.range(0)));
    // The snowfalls outlive the benchmarks, each in its own context: run this one's.
    EngineContext::Use current(snow.engineContext);
    ComputeProgram* program = trivialKernel().assets->computeProgram("compute/trivial.json").valueOr(nullptr);
    program->setBuffer(0, "particleBuffer", snow.system->particleBuffer());
    // The same loads, arithmetic and stores with no time passing: the snowfall stays as the
    // simulation left it for the benchmarks after this one.
    program->setFloat("deltaTime", 0.0f);
    // Once before measuring: the driver compiles a program at its first use.
    program->dispatch(0, snow.system->particlesLoad, 1, 1);
    glFinish();
    for (auto _ : state) {
        Counted counted;
        program->dispatch(0, snow.system->particlesLoad, 1, 1);
        glFinish();
    }
    dumpCounts("TrivialKernel", state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Makes the flakes in view of a camera at `eye` looking at `at` into quads and draws them.
void drawFrom(benchmark::State& state, vec3 eye, vec3 at, const char* name) {
    Snowfall& snow = snowfall(static_cast<int>(state.range(0)));
    // The snowfalls outlive the benchmarks, each in its own context: run this one's.
    EngineContext::Use current(snow.engineContext);
    RenderTexture target(1280, 720, 16, TextureFormat::RGBA8);
    Draw::setTarget(&target);
    Draw::setView(View::perspective(eye, at, vec3(0, 1, 0), 55.0f, 1280.0f / 720.0f, 0.3f, 600.0f));
    Material* material = snow.system->particleMaterial;
    snow.system->UpdateParticlesMaterial(material);
    // Once before measuring: the driver compiles the programs at their first use.
    snow.system->DrawPart(material);
    glFinish();
    // The clear is the frame's, not the flakes': it is left out of the time and the count.
    for (auto _ : state) {
        state.PauseTiming();
        Draw::clear(true, true, vec4(0.5f, 0.55f, 0.6f, 1.0f));
        glFinish();
        state.ResumeTiming();
        Counted counted;
        snow.system->DrawPart(material);
        glFinish();
    }
    dumpCounts(name, state);
    Draw::setTarget(nullptr);
    QuadDrawArgs args;
    snow.system->quadArgsBuffer()->readBack(&args, sizeof args);
    state.counters["quads"] = double(args.indexCount / 6);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The chase camera's place behind the pickup at the start of a level.
void Draw(benchmark::State& state) { drawFrom(state, vec3(0, 4, -2), vec3(0, 1, 12), "Draw"); }
// The same place looking back, away from the fall: the quad pass with next to nothing to draw.
void DrawNoneInView(benchmark::State& state) { drawFrom(state, vec3(0, 4, -2), vec3(0, 1, -12), "DrawNoneInView"); }

BENCHMARK(Simulate)->Arg(6400)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TrivialKernel)->Arg(6400)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Draw)->Arg(6400)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawNoneInView)->Arg(6400)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
