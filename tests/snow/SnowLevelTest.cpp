// Whole snowy scenes of the game on the real renderer and Bullet: loading and leaving them
// leaves nothing behind on the GPU.
#include "EngineScope.h"
#include <memory>
#include "GlesTest.h"
#include "app/GameComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"
#include "snow/TerrainCamera.h"
#include "Collect.h"

namespace tarla::test {
namespace {
class SnowLevelTest : public GlesTest, protected tarla::testing::EngineScope {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        if (HasFatalFailure()) return;
        Log::setEcho(false);
        physics = std::make_unique<BulletWorld>();
        installPhysicsServer(physics.get());
        EngineConfig config;
        config.assetsRoot = TARLA_SOURCE_ASSETS;
        config.windowSize = {32, 32};
        engine = std::make_unique<Engine>(config);
        engine->setPhysics(physics.get());
        ASSERT_TRUE(registerGameComponents(*engine));
        gles::installRenderAssetLoaders(engine->assets(), gameAssets());
        auto defaults = gles::SceneRenderer::loadDefaults(gameAssets());
        hook = std::make_unique<gles::SceneRenderer>(*renderer, std::move(defaults));
        engine->setRenderer(hook.get());
        DataErrors errors;
        ASSERT_TRUE(collect(engine->init(), errors));
    }
    void TearDown() override {
        engine.reset();
        hook.reset();
        installPhysicsServer(nullptr);
        physics.reset();
        Log::setEcho(true);
        GlesTest::TearDown();
    }
    void load(const std::string& name) {
        DataErrors errors;
        std::string all;
        const bool loaded = collect(engine->loadScene(name), errors);
        for (const DataError& e : errors) all += e.text() + "\n";
        ASSERT_TRUE(loaded) << all;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f, 1.0f / 60.0f);
    }

    std::unique_ptr<BulletWorld> physics;
    std::unique_ptr<gles::SceneRenderer> hook;  // before the engine, which tells it when its scene ends
    std::unique_ptr<Engine> engine;
};

TEST_F(SnowLevelTest, LoadingAndLeavingASnowyLevelFiftyTimesKeepsTheGpuObjectCountFlat) {
    std::vector<int> live;
    for (int round = 0; round < 50; ++round) {
        load("level12");
        frames(3);
        const SceneObject* snowCamera = engine->scene()->find("SnowCamera");
        ASSERT_NE(snowCamera, nullptr);
        ASSERT_GE(snowCamera->findComponent<TerrainCamera>()->combinePasses(), 3);
        load("menu");
        frames(2);
        live.push_back(hook->liveGpuObjects());
    }
    // The first rounds load the assets once (programs, meshes, textures); after that nothing grows.
    for (size_t i = 3; i < live.size(); ++i) ASSERT_EQ(live[i], live[2]) << "round " << i;
}
// The snowy free drive has no pointer painter: the pointer drives there, and its splat-map overlay
// (256 px from the top-left corner, opaque black where nothing is painted) lay over the minimap.
// Points of the minimap's rect on the small screen show the map, not black.
TEST_F(SnowLevelTest, TheSnowyFreeDrivesMinimapIsNotCoveredByAnOverlay) {
    load("crysler");
    frames(3);
    std::vector<uint8_t> rgba;
    ivec2 size;
    ASSERT_TRUE(renderer->device().readScreen(rgba, size));
    ASSERT_EQ(size, ivec2(32, 32));
    for (ivec2 p : {ivec2(2, 3), ivec2(4, 6), ivec2(5, 9)}) {
        const size_t at = size_t((size.y - 1 - p.y) * size.x + p.x) * 4;  // rows bottom first
        EXPECT_GT(rgba[at] + rgba[at + 1] + rgba[at + 2], 60) << p.x << ", " << p.y;
    }
}
}  // namespace
}  // namespace tarla::test
