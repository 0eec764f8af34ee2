// The deformable snow's costs on the headless context (Mesa's software rasterizer; set
// LP_NUM_THREADS=2 for the figures of docs/perf.md):
// - a snow frame (the height camera's impact render of four wheels, the combine pass and the
//   resolve of the new state for its readers) at 512² and 1024², against the bytes those passes
//   must move and the copy bandwidth measured in the same run;
// - the snow collider's update (dispatch, read-back, refit of what moved) against a full
//   rebuild of the same collision mesh.
#include <benchmark/benchmark.h>
#include "EngineRig.h"
#include "BenchGpu.h"
#include "CountingAllocator.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include "platform/gles/Gl.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/Camera.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/physics/Rigidbody.h"
#include "shared/render/FormatSupport.h"
#include "shared/render/Draw.h"
#include "shared/render/Material.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/RenderComponents.h"
#include "shared/render/RenderTexture.h"
#include "snow/SnowComponents.h"
#include "snow/TerrainCamera.h"
#include "snow/TerrainDeformCollider.h"
#include "snow/WheelTracks.h"
#include "snow/SnowNoise.h"
#include "app/GameComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "Collect.h"

namespace {
using namespace tarla;
using Clock = std::chrono::steady_clock;

using bench::Gpu;
using bench::gpu;

template <class T> T& asset(DataResult<T*> a) {
    if (!a) {
        std::fprintf(stderr, "asset missing: %s\n", a.error().text().c_str());
        std::exit(1);
    }
    return **a;
}

// Bytes per second of a plain 1024² RGBA32F copy (16 MiB read, 16 MiB written), as this run
// of the rasterizer does it.
double copyBandwidth() {
    RenderTexture a(1024, 1024, 0, TextureFormat::RGBA32F), b(1024, 1024, 0, TextureFormat::RGBA32F);
    Draw::setTarget(&a);
    Draw::clear(false, true, vec4(0.5f));
    Draw::setTarget(nullptr);
    Draw::blit(a, &b);
    glFinish();
    const int n = 20;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) Draw::blit(i % 2 ? b : a, i % 2 ? &a : &b);
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return double(n) * 2.0 * 1024.0 * 1024.0 * 16.0 / seconds;
}

// The same copy drawn as a full-target quad through a one-texture material: what any shaded pass
// of the rasterizer can move at best.
double shadedCopyBandwidth() {
    Material m(asset(gpu().renderer->assets().shader("shaders/unlit.json")));
    RenderTexture a(1024, 1024, 0, TextureFormat::RGBA32F), b(1024, 1024, 0, TextureFormat::RGBA32F);
    Draw::blit(a, &b, m);
    glFinish();
    const int n = 10;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) Draw::blit(i % 2 ? b : a, i % 2 ? &a : &b, m);
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return double(n) * 2.0 * 1024.0 * 1024.0 * 16.0 / seconds;
}

// What the snow frame's passes cost with nothing to move: the same copy, clear, combine and
// read of the new state, each limited to one texel, then waiting for the rasterizer. The
// rasterizer pays this per pass whatever it draws (binning, starting its threads, the round trip).
double passFloor(RenderTexture& previous, RenderTexture& target, const Material& receive) {
    RenderTexture reader(1, 1, 0, TextureFormat::RGBA32F);
    auto passes = [&] {
        Draw::setScissor(PixelRect{0, 0, 1, 1});
        Draw::blit(previous, &target);
        Draw::setTarget(&target);
        Draw::clear(true, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
        Draw::setTarget(nullptr);
        Draw::blit(previous, &target, receive);
        Draw::clearScissor();
        Draw::blit(target, &reader);
        glFinish();
    };
    passes();
    const int n = 50;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) passes();
    return std::chrono::duration<double>(Clock::now() - start).count() / double(n);
}

// A snow floor of 48 m with its height camera and four wheel-sized boxes pressing into it, in a
// scene of its own: only the snow camera renders.
struct SnowWorld : tarla::testing::EngineScope {
    explicit SnowWorld(int texels, bool collider, int segments = 96) {
        Gpu& g = gpu();
        Log::setEcho(false);
        registerEngineComponents(registry);
        registerRenderComponents(registry);
        registerPhysicsComponents(registry);
        registerSnowComponents(registry);
        ComponentRegistry::setCurrent(&registry);
        installPhysicsServer(&physics);
        hook = std::make_unique<gles::SceneRenderer>(*g.renderer, gles::SceneRenderer::loadDefaults(g.renderer->assets()));
        scene = std::make_unique<Scene>("snow bench", 0);
        physics.sceneChanged(scene.get());
        hook->sceneChanged(scene.get());
        auto& assets = g.renderer->assets();

        floor = &scene->createObject("SnowFloor", nullptr);
        auto& r = add<MeshRenderer>(*floor);
        r.primitive = PrimitiveShape::Plane;
        r.size = vec3(48.0f, 1.0f, 48.0f);
        r.segments = segments;
        r.materials = {&asset(assets.material("materials/snow/surface.json"))};
        auto& mc = add<MeshCollider>(*floor);
        mc.meshFromRenderer = true;
        SceneObject& camObject = scene->createObject("SnowCamera", nullptr);
        add<Camera>(camObject).depth = -100.0f;
        snow = &add<TerrainCamera>(camObject);
        snow->snowReceiveMat = &asset(assets.material("materials/snow/receive.json"));
        snow->showDepthShader = &asset(assets.shader("shaders/snow/depth.json"));
        snow->floorObj = floor;
        snow->initHeight = &asset(assets.texture("textures/snow_drifts.png"));
        snow->tillingInit = 3.0f;
        snow->initMin = 0.35f;
        snow->initMax = 0.95f;
        snow->tillingInitMat = &asset(assets.material("materials/snow/rescale.json"));
        snow->snowThickness = 0.3f;
        snow->snowFarPlane = 6.0f;
        snow->planeSize = vec2(48.0f);
        snow->renderTextureSize = texels;
        if (collider) {
            deform = &add<TerrainDeformCollider>(*floor);
            deform->_vertCompute = &asset(assets.computeProgram("compute/snow_collider.json"));
            snow->snowCollider = deform;
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject& w = scene->createObject("Wheel", nullptr);
            w.transform().localPosition = vec3(i % 2 ? 0.85f : -0.85f, 0.3f, i < 2 ? 1.35f : -1.35f);
            auto& wr = add<MeshRenderer>(w);
            wr.primitive = PrimitiveShape::Box;
            wr.size = vec3(0.3f, 0.75f, 0.75f);
            wr.materials = {&asset(assets.material("materials/snow/press.json"))};
            wheels.push_back(&w);
        }
        timeState() = TimeState{};
        scene->start();
    }
    ~SnowWorld() {
        scene->destroy();
        physics.sceneChanged(nullptr);
        hook->sceneChanged(nullptr);
        scene.reset();
        installPhysicsServer(nullptr);
        ComponentRegistry::setCurrent(nullptr);
        Log::setEcho(true);
    }
    // The wheels move on 5 cm a frame, so every frame presses fresh snow; they drive to and fro
    // between z = -20 and 20 m, staying on the floor however long the bench runs.
    void moveWheels() {
        const float front = wheels.front()->transform().localPosition.z;
        if (front > 20.0f) step = -0.05f;
        if (front < -20.0f) step = 0.05f;
        for (SceneObject* w : wheels) w->transform().localPosition.z += step;
    }
    float step = 0.05f;
    void frame() {
        ++timeState().frameNumber;
        moveWheels();
        scene->runFirstFrames();
        scene->runUpdate();
        renderSnowCamera();
    }
    // The frame's camera pass for the one camera of this scene (no screen, no UI).
    void renderSnowCamera() {
        hook->renderCamera(*snow->camera());
        scene->runAfterRender(snow->sceneObject());
    }

    BulletWorld physics;
    std::unique_ptr<gles::SceneRenderer> hook;
    std::unique_ptr<Scene> scene;
    SceneObject* floor = nullptr;
    TerrainCamera* snow = nullptr;
    TerrainDeformCollider* deform = nullptr;
    std::vector<SceneObject*> wheels;
};

// Arg 1: 0 as the GPU gives (4 samples here for the 2 asked), 1 with the targets limited to one
// sample (the fallback of a GPU without multisampled float targets).
void BM_SnowFrame(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    const int texels = int(state.range(0));
    if (state.range(1) == 1) {
        FormatSupport oneSample;
        oneSample.maxSamples = 1;
        render::limitFormatSupport(TextureFormat::RGBA32F, oneSample);
        render::limitFormatSupport(TextureFormat::RGBA16F, oneSample);
    }
    SnowWorld world(texels, false);
    RenderTexture reader(1, 1, 0, TextureFormat::RGBA32F);
    auto snowFrame = [&] {
        world.frame();
        // What the snow surface's first read costs: the new state resolved (when multisampled).
        Draw::blit(*world.snow->currentState(), &reader);
        glFinish();
    };
    // Past the frames in which the initial fill settles over the whole target.
    for (int i = 0; i < PressedRegion::settleFrames + 5; ++i) snowFrame();
    const double bandwidth = copyBandwidth();
    const double shaded = shadedCopyBandwidth();
    const RenderTexture& t = *world.snow->currentState();
    double bytes = 0.0, regionTexels = 0.0;
    const auto start = Clock::now();
    const long long allocationsBefore = tarla::testing::threadHeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        snowFrame();
        bytes += TerrainCamera::snowFrameBytes(bytesPerPixel(t.format()), t.actualSamples(), 16,
                                               world.snow->lastCarried(), world.snow->lastRegion());
        regionTexels += double(world.snow->lastRegion().area());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(tarla::testing::threadHeapAllocations() - allocationsBefore) / double(frames);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / double(frames);
    bytes /= double(frames);
    state.counters["samples"] = t.actualSamples();
    state.counters["MiB_moved"] = bytes / (1024.0 * 1024.0);
    // Against one plain copy (read and write) of the texels the frame worked on.
    state.counters["over_region_copy"] = bytes / (double(regionTexels) / double(frames) * 2.0 * bytesPerPixel(t.format()));
    state.counters["copy_GBps"] = bandwidth / 1e9;
    state.counters["bound_ms"] = bytes / bandwidth * 1e3;
    state.counters["cost_over_bound"] = seconds / (bytes / bandwidth);
    state.counters["shaded_GBps"] = shaded / 1e9;
    RenderTexture& into = *world.snow->currentState();
    RenderTexture& from = &into == world.snow->stateTexture1() ? *world.snow->stateTexture2() : *world.snow->stateTexture1();
    const double floor = passFloor(from, into, *world.snow->snowReceiveMat);
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["cost_over_bound_and_floor"] = seconds / (bytes / bandwidth + floor);
    state.counters["cost_over_shaded_bound"] = seconds / (bytes / shaded);
    render::clearFormatLimits();
}
BENCHMARK(BM_SnowFrame)->Args({512, 0})->Args({1024, 0})->Args({512, 1})->Args({1024, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The collider's per-frame update: dispatch, read-back, positions handed over, the moved part
// of Bullet's tree refitted, for the vertices under the part of the snow that changed (129 x 129 vertices, 48 m, wheels pressing fresh snow each frame).
void BM_SnowColliderUpdate(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    SnowWorld world(512, true, 128);
    RenderTexture reader(1, 1, 0, TextureFormat::RGBA32F);
    const bool resolveFirst = state.range(0) == 1;
    for (int i = 0; i < PressedRegion::settleFrames + 10; ++i) world.frame();
    double inUpdate = 0.0;
    long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++timeState().frameNumber;
        world.moveWheels();
        world.scene->runFirstFrames();
        world.renderSnowCamera();
        world.snow->UpdateCamera();
        if (resolveFirst) Draw::blit(*world.snow->currentState(), &reader);
        glFinish();
        state.ResumeTiming();
        const auto start = Clock::now();
        const long long before = tarla::testing::threadHeapAllocations();
        world.deform->update();
        allocations += tarla::testing::threadHeapAllocations() - before;
        inUpdate += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    state.counters["vertices"] = world.deform->vertexCount();
    state.counters["moved_vertices"] = world.deform->lastVertexCount();
    state.counters["update_ms"] = inUpdate / double(frames) * 1e3;
    state.counters["allocs_per_update"] = double(allocations) / double(frames);
}
BENCHMARK(BM_SnowColliderUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The physics side of the update alone: the positions of a fresh rut (four wheel prints, moving
// on each frame) handed to the mesh collider, which refits the moved part of Bullet's tree.
void BM_SnowColliderRefit(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    SnowWorld world(512, false, 128);
    auto* mc = world.floor->findComponent<MeshCollider>();
    const std::vector<vec3> rest = mc->vertices();
    const std::vector<uint32_t> indices = mc->indices();
    const std::vector<vec2> uvs = mc->uvs();
    std::vector<vec3> moved = rest;
    float z = -20.0f;
    for (auto _ : state) {
        z = z > 20.0f ? -20.0f : z + 0.25f;
        for (size_t i = 0; i < moved.size(); ++i) {
            const vec3 p = rest[i];
            const bool under = std::abs(std::abs(p.x) - 0.85f) < 0.2f && std::abs(std::abs(p.z - z) - 1.35f) < 0.4f;
            moved[i].y = rest[i].y + (under ? 0.05f : 0.2f);
        }
        mc->setMesh(moved, indices, uvs);
    }
    state.counters["vertices"] = double(rest.size());
}
BENCHMARK(BM_SnowColliderRefit)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full rebuild of the same collision mesh: new triangles each time (the same surface, its
// triangles' corners listed in turn), so Bullet builds its tree anew.
void BM_SnowColliderRebuild(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    SnowWorld world(512, false, 128);
    auto* mc = world.floor->findComponent<MeshCollider>();
    std::vector<vec3> vertices = mc->vertices();
    std::vector<uint32_t> a = mc->indices(), b = a;
    std::vector<vec2> uvs = mc->uvs();
    for (size_t t = 0; t + 2 < b.size(); t += 3) std::rotate(b.begin() + long(t), b.begin() + long(t) + 1, b.begin() + long(t) + 3);
    bool flip = false;
    for (auto _ : state) {
        mc->setMesh(vertices, flip ? a : b, uvs);
        flip = !flip;
    }
    state.counters["vertices"] = double(vertices.size());
}
BENCHMARK(BM_SnowColliderRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
// A rendered frame of a winter level at 1280 x 720 (the vehicle parked at the start), with its
// snow (arg 1 = 1), with its snow but no painters or snowfall (2), or with the snow floor, its camera, the vehicle's tracks and press proxies
// switched off (0): the snow's share of the frame. Arg 0 is the level.
void BM_WinterLevelFrame(benchmark::State& state) {
    tarla::testing::EngineRig rig;
    Gpu& g = gpu();
    const std::string level = "level" + std::to_string(state.range(0));
    const bool snow = state.range(1) >= 1;
    const bool painters = state.range(1) != 2;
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
        if (collect(engine.init(), errors) && collect(engine.loadScene(level), errors)) {
            if (!snow) {
                for (const char* name : {"SnowFloor", "SnowCamera", "Vehicle/SnowPress"})
                    if (SceneObject* o = engine.scene()->find(name)) o->setActiveFlag(false);
                if (SceneObject* v = engine.scene()->find("Vehicle"))
                    if (auto* tracks = v->findComponent<WheelTracks>()) tracks->enabled = false;
            }
            if (snow && !painters) {
                if (SceneObject* v = engine.scene()->find("Vehicle"))
                    if (auto* tracks = v->findComponent<WheelTracks>()) tracks->enabled = false;
                if (SceneObject* f = engine.scene()->find("SnowFloor"))
                    if (auto* fall = f->findComponent<SnowNoise>()) fall->enabled = false;
            }
            auto frame = [&] {
                engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
                glFinish();
            };
            for (int warm = 0; warm < 20; ++warm) frame();
            const long long allocationsBefore = tarla::testing::threadHeapAllocations();
            for (auto _ : state) frame();
            state.counters["allocs_per_frame"] =
                benchmark::Counter(double(tarla::testing::threadHeapAllocations() - allocationsBefore),
                                   benchmark::Counter::kAvgIterations);
            state.counters["draws"] = hook.lastFrame().draws;
            state.counters["cameras"] = hook.lastFrame().cameras;
        } else {
            state.SkipWithError("the level does not load");
        }
        rig.stop();
        Log::setEcho(true);
    }
    g.renderer->assets().setTextureSource(nullptr);
}
BENCHMARK(BM_WinterLevelFrame)->Args({18, 0})->Args({18, 1})->Args({18, 2})->Args({12, 0})->Args({12, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the snow state the snow camera of `scene` worked on in its last frame.
// 0: the whole region, 1: what pressed, 2: where flakes could land.
double deformRegionArea(Scene& scene, int part = 0) {
    SceneObject* o = scene.find("SnowCamera");
    const TerrainCamera* snow = o ? o->findComponent<TerrainCamera>() : nullptr;
    if (!snow || !snow->currentState()) return 0.0;
    const RenderTexture& t = *snow->currentState();
    const PixelRect& r = part == 0 ? snow->lastRegion() : part == 1 ? snow->pressedRegion().lastPressed()
                                                                     : snow->pressedRegion().lastReached();
    return double(r.area()) / (double(t.width()) * double(t.height()));
}

// Level 12 as shipped (its flakes falling, the car parked at the start and then driving on):
// the snow collider's update in the frame against a full rebuild of the same collision mesh.
// The collider is left out of the engine's frame and updated right after it, timed alone; what
// it reads is the texture handed in the frame before, as in the frame.
void BM_Level12ColliderUpdate(benchmark::State& state) {
    tarla::testing::EngineRig rig;
    Gpu& g = gpu();
    const bool driving = state.range(0) == 1;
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
        SceneObject* floor = nullptr;
        if (collect(engine.init(), errors) && collect(engine.loadScene("level12"), errors))
            floor = engine.scene()->find("SnowFloor");
        TerrainDeformCollider* deform = floor ? floor->findComponent<TerrainDeformCollider>() : nullptr;
        MeshCollider* mesh = floor ? floor->findComponent<MeshCollider>() : nullptr;
        if (deform && mesh) {
            SceneObject* vehicle = engine.scene()->find("Vehicle");
            Rigidbody* body = vehicle ? vehicle->findComponent<Rigidbody>() : nullptr;
            auto frame = [&] {
                // Driving: the car pushed on at 5 m/s, pressing fresh snow every frame.
                if (driving && body) body->velocity = vec3(0.0f, body->velocity.y, 5.0f);
                engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
                glFinish();
            };
            for (int warm = 0; warm < PressedRegion::settleFrames + 10; ++warm) frame();
            deform->enabled = false;
            double inUpdate = 0.0, moved = 0.0;
            long frames = 0;
            for (auto _ : state) {
                state.PauseTiming();
                frame();
                state.ResumeTiming();
                const auto start = Clock::now();
                deform->update();
                inUpdate += std::chrono::duration<double>(Clock::now() - start).count();
                moved += double(deform->lastVertexCount());
                ++frames;
            }
            // The rebuild: the same surface with its triangles' corners listed in turn, so Bullet
            // builds its tree anew.
            std::vector<vec3> vertices = mesh->vertices();
            std::vector<uint32_t> a = mesh->indices(), b = a;
            std::vector<vec2> uvs = mesh->uvs();
            for (size_t t = 0; t + 2 < b.size(); t += 3)
                std::rotate(b.begin() + long(t), b.begin() + long(t) + 1, b.begin() + long(t) + 3);
            const int rebuilds = 3;
            const auto start = Clock::now();
            for (int i = 0; i < rebuilds; ++i) mesh->setMesh(vertices, i % 2 ? a : b, uvs);
            const double rebuild = std::chrono::duration<double>(Clock::now() - start).count() / rebuilds;
            mesh->setMesh(vertices, a, uvs);
            const double update = inUpdate / double(frames);
            state.counters["vertices"] = deform->vertexCount();
            state.counters["moved_vertices"] = moved / double(frames);
            state.counters["update_ms"] = update * 1e3;
            state.counters["rebuild_ms"] = rebuild * 1e3;
            state.counters["update_over_rebuild"] = update / rebuild;
            state.counters["region_share"] = deformRegionArea(*engine.scene());
            state.counters["pressed_share"] = deformRegionArea(*engine.scene(), 1);
            state.counters["landing_share"] = deformRegionArea(*engine.scene(), 2);
        } else {
            state.SkipWithError("level 12 does not load, or has no snow collider");
        }
        rig.stop();
        Log::setEcho(true);
    }
    g.renderer->assets().setTextureSource(nullptr);
}
BENCHMARK(BM_Level12ColliderUpdate)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// One move of level 18's snow window (by its followStep, the distance at which it follows the vehicle):
// the state shifted into the other state texture and copied back, the splat map shifted through
// a pooled temporary and copied back. Against the bytes those four passes read and write.
void BM_SnowWindowMove(benchmark::State& state) {
    tarla::testing::EngineRig rig;
    Gpu& g = gpu();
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
        TerrainCamera* snow = nullptr;
        if (collect(engine.init(), errors) && collect(engine.loadScene("level18"), errors)) {
            for (int warm = 0; warm < 10; ++warm) engine.frame(1.0f / 60.0f, 1.0f / 60.0f);
            if (SceneObject* o = engine.scene()->find("SnowCamera")) snow = o->findComponent<TerrainCamera>();
        }
        if (snow) {
            glFinish();
            int sign = 1;
            for (auto _ : state) {
                snow->moveWindow(ivec2(snow->followStep * sign, 0));
                glFinish();
                sign = -sign;
            }
            const RenderTexture& s = *snow->currentState();
            const double stateBytes = double(s.width()) * s.height() * bytesPerPixel(s.format());
            const Texture* splat = snow->surfaceMaterial()->textureProperty("_Splat");
            const double splatBytes = splat ? double(splat->width()) * splat->height() * bytesPerPixel(splat->format()) : 0.0;
            // Each pass reads its source and writes its target once.
            state.counters["moved_MiB"] = 2.0 * 2.0 * (stateBytes + splatBytes) / (1024.0 * 1024.0);
            state.counters["copy_GBps"] = copyBandwidth() / 1e9;
        } else {
            state.SkipWithError("level18's snow camera did not start");
        }
        rig.stop();
        Log::setEcho(true);
    }
    g.renderer->assets().setTextureSource(nullptr);
}
BENCHMARK(BM_SnowWindowMove)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
