/*
 * Builds a whole game for each test on a headless GL context and takes it apart again. The parts
 * are made in the order they need each other: context, renderer, physics, engine, then the scene
 * renderer that the engine calls; the engine's init comes last, when everything is plugged in.
 * Each test's store file lies in its own folder.
 */
#include "GameOnGpu.h"
#include "Collect.h"
#include "TestData.h"
#include "app/GameComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/store/PrefsStore.h"
#include "shared/Log.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla::test {
void GameOnGpu::SetUp() {
    Log::setEcho(false);
    std::string error;
    context = window::HeadlessGlContext::create(error);
    ASSERT_TRUE(context) << error;
    gles::Renderer::Options options;
    options.assetsRoot = testing::shippedAssets();
    options.headlessScreenSize = {320, 180};
    renderer = gles::Renderer::create(*context, options, error);
    ASSERT_TRUE(renderer) << error;
    physics = std::make_unique<BulletWorld>();
    installPhysicsServer(physics.get());
    EngineConfig config;
    config.assetsRoot = testing::shippedAssets();
    config.windowSize = {320, 180};
    config.prefsPath = prefsFile();
    engine = std::make_unique<Engine>(config);
    engine->setPhysics(physics.get());
    ASSERT_TRUE(registerGameComponents(*engine));
    gles::installRenderAssetLoaders(engine->assets(), renderer->assets());
    hook = std::make_unique<gles::SceneRenderer>(*renderer, gles::SceneRenderer::loadDefaults(renderer->assets()));
    engine->setRenderer(hook.get());
    DataErrors errors;
    ASSERT_TRUE(collect(engine->init(), errors));
}

void GameOnGpu::TearDown() {
    // The engine goes first because it was handed plain pointers to the hook and the physics
    // world.
    engine.reset();
    hook.reset();
    // The installed pointer is cleared before the world it points to is destroyed.
    installPhysicsServer(nullptr);
    physics.reset();
    // Null when SetUp stopped early, as TearDown still runs after a fatal failure there.
    if (renderer) {
        std::string all;
        for (const auto& e : renderer->glErrors()) all += e + "\n";
        EXPECT_TRUE(all.empty()) << all;
        renderer->assets().setTextureSource(nullptr);
    }
    // Before the context, which the renderer was created on.
    renderer.reset();
    context.reset();
    Log::setEcho(true);
}

void GameOnGpu::load(const std::string& scene) {
    DataErrors errors;
    std::string all;
    const bool loaded = collect(engine->loadScene(scene), errors);
    for (const DataError& e : errors) all += e.text() + "\n";
    ASSERT_TRUE(loaded) << all;
}

void GameOnGpu::frames(int n) {
    // Fixed steps, so a frame count means the same game time on a fast or slow machine: 30 frames
    // are half a second.
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f, 1.0f / 60.0f);
}

// Opens the file afresh instead of asking the running engine, so a value still only in memory does
// not show.
int GameOnGpu::onDisk(const std::string& key) const { return store::PrefsStore::open(prefsFile()).store->get(key); }
}  // namespace tarla::test
