// Renderer and GPU compute costs on the headless context: a full-size float blit, a compute
// dispatch over a million elements with its read-back, a frame of 500 lit draws, a frame of a
// 500-object scene through the scene renderer (the game's render hook) and a frame of a driving
// level with and without shadows, with the heap allocations the main thread makes in them.
// LP_NUM_THREADS sets how many threads Mesa's rasterizer uses.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "EngineRig.h"
#include "BenchGpu.h"
#include "CountingAllocator.h"
#include "app/GameComponents.h"
#include "platform/gles/Gl.h"
#include "flow/FlowComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/engine/EngineContext.h"
#include "shared/Camera.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/Settings.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Draw.h"
#include "shared/render/Light.h"
#include "shared/render/Lighting.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Primitives.h"
#include "shared/render/RenderComponents.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Skybox.h"
#include "Collect.h"

// Heap allocations are counted on the benchmark's own thread only (CountingAllocator.h): the
// rasterizer's worker threads are the driver's.

namespace {
using namespace tarla;

using bench::Gpu;
using bench::gpu;

template <class T> T& asset(DataResult<T*> a) {
    if (!a) {
        std::fprintf(stderr, "asset missing: %s\n", a.error().text().c_str());
        std::exit(1);
    }
    return **a;
}

void fill(RenderTexture& t, vec4 colour) {
    Draw::setTarget(&t);
    Draw::clear(false, true, colour);
    Draw::setTarget(nullptr);
}

void BM_BlitFloat1024Copy(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    gpu();
    RenderTexture a(1024, 1024, 0, TextureFormat::RGBA32F), b(1024, 1024, 0, TextureFormat::RGBA32F);
    fill(a, vec4(0.5f));
    fill(b, vec4(0.0f));
    for (auto _ : state) {
        Draw::blit(a, &b);
        glFinish();
    }
}
BENCHMARK(BM_BlitFloat1024Copy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlitFloat1024ThroughMaterial(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    Material m(asset(g.renderer->assets().shader("shaders/unlit.json")));
    RenderTexture a(1024, 1024, 0, TextureFormat::RGBA32F), b(1024, 1024, 0, TextureFormat::RGBA32F);
    fill(a, vec4(0.5f));
    for (auto _ : state) {
        Draw::blit(a, &b, m);
        glFinish();
    }
}
BENCHMARK(BM_BlitFloat1024ThroughMaterial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlitFloat1024Multisampled(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    // The snow state's case: a 4-sample float target drawn through a material, then resolved.
    Gpu& g = gpu();
    Material m(asset(g.renderer->assets().shader("shaders/unlit.json")));
    RenderTexture a(1024, 1024, 0, TextureFormat::RGBA32F);
    RenderTexture b(RenderTextureDesc{1024, 1024, 16, TextureFormat::RGBA32F, 2, false});
    RenderTexture c(1024, 1024, 0, TextureFormat::RGBA32F);
    fill(a, vec4(0.5f));
    for (auto _ : state) {
        Draw::blit(a, &b, m);
        Draw::blit(b, &c);  // reads b: resolves it
        glFinish();
    }
}
BENCHMARK(BM_BlitFloat1024Multisampled)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Dispatch1M(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    ComputeProgram& p = asset(g.renderer->assets().computeProgram("compute/buffer_ops.json"));
    const int count = 1 << 20;
    GpuBuffer buffer(count, 16);
    int scaleAdd = p.findKernel("ScaleAdd");
    p.setInt("count", count);
    p.setFloat("scale", 0.999f);
    p.setVector("value", vec4(0.001f));
    p.setBuffer(scaleAdd, "elements", &buffer);
    for (auto _ : state) {
        p.dispatch(scaleAdd, count / ComputeProgram::threadsPerGroup, 1, 1);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Dispatch1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Dispatch1MWithReadBack(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    ComputeProgram& p = asset(g.renderer->assets().computeProgram("compute/buffer_ops.json"));
    const int count = 1 << 20;
    GpuBuffer buffer(count, 16);
    std::vector<vec4> out(count);
    int scaleAdd = p.findKernel("ScaleAdd");
    p.setInt("count", count);
    p.setFloat("scale", 1.0f);
    p.setVector("value", vec4(1.0f));
    p.setBuffer(scaleAdd, "elements", &buffer);
    for (auto _ : state) {
        p.dispatch(scaleAdd, count / ComputeProgram::threadsPerGroup, 1, 1);
        buffer.readBack(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * count * 16);
}
BENCHMARK(BM_Dispatch1MWithReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_500LitDraws(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    Material& lit = asset(g.renderer->assets().material("materials/lit_grey.json"));
    Lighting{}.apply();
    Mesh box = Primitives::box(vec3(0.5f));
    RenderTexture target(RenderTextureDesc{640, 360, 24, TextureFormat::RGBA8, 1, false});
    View view = View::perspective(vec3(0, 8, 20), vec3(0), vec3(0, 1, 0), 60.0f, 640.0f / 360.0f, 0.3f, 200.0f);
    std::vector<mat4> placed;
    for (int i = 0; i < 500; ++i)
        placed.push_back(glm::translate(mat4(1.0f), vec3(float(i % 25) - 12.0f, 0.0f, float(i / 25) * -1.5f)));
    for (auto _ : state) {
        Draw::setTarget(&target);
        Draw::clear(true, true, vec4(0.5f, 0.6f, 0.8f, 1.0f));
        Draw::setView(view);
        for (const mat4& m : placed) Draw::meshNow(box, m, lit);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_500LitDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 500 boxes as scene objects with mesh renderers, a camera rendering into a 640 x 360
// target, a sun and the sky: what the game's frame asks of the renderer.
class BoxYard : public tarla::testing::EngineScope {
public:
    explicit BoxYard(gles::Renderer& renderer) {
        registerRenderComponents(registry);
        registry.add<Camera>("Camera");
        Material* lit = renderer.assets().material("materials/lit_grey.json").valueOr(nullptr);
        target_ = std::make_unique<RenderTexture>(RenderTextureDesc{640, 360, 24, TextureFormat::RGBA8, 1, false});
        SceneObject& eye = scene_.createObject("Camera", nullptr);
        eye.transform().localPosition = vec3(0, 8, -20);
        eye.transform().setLocalEulerAngles(vec3(20, 0, 0));
        Camera& camera = add<Camera>(eye);
        camera.targetTexture = target_.get();
        camera.farPlane = 200.0f;
        add<Skybox>(eye);
        SceneObject& sun = scene_.createObject("Sun", nullptr);
        sun.transform().setLocalEulerAngles(vec3(50, 30, 0));
        add<Light>(sun);
        for (int i = 0; i < 500; ++i) {
            SceneObject& box = scene_.createObject("Box", nullptr);
            box.transform().localPosition = vec3(float(i % 25) - 12.0f, 0.0f, float(i / 25) * 1.5f);
            MeshRenderer& r = add<MeshRenderer>(box);
            r.primitive = PrimitiveShape::Box;
            r.size = vec3(0.5f);
            r.materials = {lit};
        }
        scene_.start();
    }
    ~BoxYard() { scene_.destroy(); }
    Scene& scene() { return scene_; }

private:
    Scene scene_{"yard", 0};
    std::unique_ptr<RenderTexture> target_;
};

void BM_SceneFrame500(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    gles::SceneRenderer hook(*g.renderer, gles::SceneRenderer::loadDefaults(g.renderer->assets()));
    BoxYard yard(*g.renderer);
    hook.sceneChanged(&yard.scene());
    int afterCameras = 0;
    auto frame = [&] {
        hook.render(yard.scene(), [&](Camera&) { ++afterCameras; });
        hook.present();
        glFinish();
    };
    for (int warm = 0; warm < 10; ++warm) frame();
    const long long before = tarla::testing::threadHeapAllocations();
    for (auto _ : state) frame();
    const long long allocations = tarla::testing::threadHeapAllocations() - before;
    state.counters["draws"] = hook.lastFrame().draws;
    state.counters["shadow_casters"] = hook.lastFrame().shadowCasters;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    hook.sceneChanged(nullptr);
    benchmark::DoNotOptimize(afterCameras);
}
BENCHMARK(BM_SceneFrame500)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the shipped menu at 1280 x 720 through the engine: its camera and all of its UI
// (71 elements, 60 of them with text).
void BM_MenuFrame(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Gpu& g = gpu();
    gles::SceneRenderer hook(*g.renderer, gles::SceneRenderer::loadDefaults(g.renderer->assets()));
    {
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        Engine engine(config);
        registerFlowComponents(engine.registry());
        registerRenderComponents(engine.registry());
        gles::installRenderAssetLoaders(engine.assets(), g.renderer->assets());
        engine.setRenderer(&hook);
        DataErrors errors;
        if (!collect(engine.init(), errors) || !collect(engine.loadScene("menu"), errors)) {
            state.SkipWithError("the menu does not load");
            return;
        }
        auto frame = [&] {
            engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
            glFinish();
        };
        for (int warm = 0; warm < 10; ++warm) frame();
        const long long before = tarla::testing::threadHeapAllocations();
        for (auto _ : state) frame();
        state.counters["ui_quads"] = hook.lastFrame().uiQuads;
        state.counters["allocs_per_frame"] = benchmark::Counter(
            double(tarla::testing::threadHeapAllocations() - before), benchmark::Counter::kAvgIterations);
    }
    // The engine's library owned the menu's textures; the cache must not reach for them again.
    g.renderer->assets().setTextureSource(nullptr);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of level 12 (snowy farm, trees, bales) at 1280 x 720, the vehicle at the start, with
// the effects setting off (0) and on (1, with the sun's shadows), and on with the level's wide
// ground left out of the shadow map (2). Its cameras, the minimap's too, the physics and the UI.
void BM_Level12Frame(benchmark::State& state) {
    tarla::testing::EngineRig rig;
    Gpu& g = gpu();
    // Set once in the rig's context; the engine made in it starts from these settings.
    GameSettings settings = Settings::get();
    settings.effects = state.range(0) >= 1;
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
        engine.setRenderer(&hook);
        DataErrors errors;
        if (collect(engine.init(), errors) && collect(engine.loadScene("level12"), errors)) {
            auto frame = [&] {
                engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
                glFinish();
            };
            if (state.range(0) == 2)
                if (SceneObject* ground = engine.scene()->find("Ground"))
                    if (auto* r = ground->findComponent<MeshRenderer>()) r->castShadows = false;
            for (int warm = 0; warm < 30; ++warm) frame();
            const long long allocationsBefore = tarla::testing::threadHeapAllocations();
            for (auto _ : state) frame();
            state.counters["draws"] = hook.lastFrame().draws;
            state.counters["shadow_casters"] = hook.lastFrame().shadowCasters;
            state.counters["allocs_per_frame"] =
                benchmark::Counter(double(tarla::testing::threadHeapAllocations() - allocationsBefore),
                                   benchmark::Counter::kAvgIterations);
        } else {
            state.SkipWithError("level12 does not load");
        }
        rig.stop();
        Log::setEcho(true);
    }
    g.renderer->assets().setTextureSource(nullptr);
}
BENCHMARK(BM_Level12Frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
