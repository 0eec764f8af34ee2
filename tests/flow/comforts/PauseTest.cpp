#include "EngineRig.h"
#include <gtest/gtest.h>
#include <memory>
#include "TempDir.h"
#include "TestData.h"
#include "app/GameComponents.h"
#include "flow/PauseMenu.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "shared/Game.h"
#include "shared/Routine.h"
#include "shared/Scene.h"
#include "shared/Scenes.h"
#include "shared/ui/Panel.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/PhysicsServer.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::TempDir;

// Counts its updates and the steps of a routine that waits half a second between steps.
class StepCounter : public Component {
public:
    int updates = 0;
    int steps = 0;
    void created() { startRoutine(count()); }
    void update() { ++updates; }
    Routine count() {
        for (;;) {
            co_await WaitGameTime{0.5f};
            ++steps;
        }
    }
};

constexpr float dt = 1.0f / 60.0f;

// A box falling from 20 m and a step counter, in a real physics world.
class PauseTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    PauseTest() {
        Log::setEcho(false);
        dir.write("scenes/build.json", R"({"scenes": ["fall"]})");
        dir.write("scenes/fall.json", R"({"objects": [
            {"name": "Box", "position": [0, 20, 0], "components": [
                {"type": "Rigidbody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
            {"name": "Counter", "components": [{"type": "StepCounter"}]}]})");
    }
    ~PauseTest() override {
        stop();
        Log::setEcho(true);
    }

    // A new engine over `assets` in a new physics world, running that scene.
    void start(const std::string& assets = "", const std::string& scene = "fall") {
        stop();
        physics = std::make_unique<BulletWorld>();
        usePhysics(*physics);
        EngineConfig config;
        config.assetsRoot = assets.empty() ? dir.path() : assets;
        make(config, [](Engine& e) {
            EXPECT_TRUE(registerGameComponents(e));
            e.registry().add<StepCounter>("StepCounter");
        });
        load(scene);
    }
    void stop() {
        EngineRig::stop();
        physics.reset();
    }
    void frames(int n) { EngineRig::frames(n, dt); }
    float boxHeight() { return engine_->scene()->find("Box")->transform().position().y; }
    StepCounter& counter() { return *engine_->scene()->find("Counter")->findComponent<StepCounter>(); }

    struct State {
        float height, time;
        int steps;
    };
    State state() { return {boxHeight(), Time::gameTime(), counter().steps}; }

    TempDir dir;
    std::unique_ptr<BulletWorld> physics;
};

TEST_F(PauseTest, StopsGameTimePhysicsAndRoutinesButNotUpdates) {
    start();
    frames(40);
    const State before = state();
    ASSERT_LT(before.height, 20.0f);
    ASSERT_EQ(before.steps, 1);
    const int updates = counter().updates;
    Game::setPaused(true);
    frames(120);  // two seconds: four steps and a long fall if anything still ran
    EXPECT_EQ(boxHeight(), before.height);
    EXPECT_EQ(Time::gameTime(), before.time);
    EXPECT_EQ(Time::frameTime(), 0.0f);
    EXPECT_EQ(counter().steps, before.steps);
    EXPECT_EQ(counter().updates, updates + 120);
}

// Paused frames in the middle of a run leave no trace: the run ends exactly where an
// unpaused run of the same game frames does.
TEST_F(PauseTest, ResumeContinuesExactlyWhereItStopped) {
    start();
    frames(100);
    const State straight = state();

    for (int pauseAt : {1, 37, 99}) {
        SCOPED_TRACE(pauseAt);
        start();
        frames(pauseAt);
        Game::setPaused(true);
        frames(45);
        Game::setPaused(false);
        frames(100 - pauseAt);
        const State resumed = state();
        EXPECT_EQ(resumed.height, straight.height);
        EXPECT_EQ(resumed.time, straight.time);
        EXPECT_EQ(resumed.steps, straight.steps);
    }
}

TEST_F(PauseTest, LoadingASceneEndsThePause) {
    start();
    frames(2);
    Game::setPaused(true);
    Scenes::load("fall");
    frames(1);
    EXPECT_FALSE(Game::isPaused());
    const float height = boxHeight();
    frames(5);
    EXPECT_LT(boxHeight(), height);
}

// The pause panel of a real level: its operations, a pause from the window losing focus, and a
// restart that brings the level back unpaused.
TEST_F(PauseTest, PauseMenuOfALevel) {
    start(testing::shippedAssets(), "level1");
    frames(2);
    auto panel = [&] { return engine_->scene()->find("PausePanel")->findComponent<Panel>(); };
    auto menu = [&] { return engine_->scene()->find("PauseMenu")->findComponent<PauseMenu>(); };
    EXPECT_FALSE(panel()->enabled);

    menu()->Pause();
    frames(1);
    EXPECT_TRUE(Game::isPaused());
    EXPECT_TRUE(panel()->enabled);
    menu()->Resume();
    frames(1);
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(panel()->enabled);

    // Paused from outside, as the window does when it loses focus: the panel shows.
    Game::setPaused(true);
    frames(1);
    EXPECT_TRUE(panel()->enabled);

    menu()->Restart();
    frames(1);
    EXPECT_EQ(engine_->scene()->name(), "level1");
    EXPECT_FALSE(Game::isPaused());
    frames(1);
    EXPECT_FALSE(panel()->enabled);
}
}  // namespace
}  // namespace tarla
