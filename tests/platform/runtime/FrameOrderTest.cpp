// The order of the moments within a frame, and the fixed-rate physics steps inside it.
#include <gtest/gtest.h>
#include <ostream>
#include "EngineFixture.h"
#include "shared/Time.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::journal;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests their own suite name.
class FrameOrderTest : public testing::EngineTest {};

TEST_F(FrameOrderTest, EveryMomentInItsPlace) {
    start("order");
    // The hooks go in after the scene has started, so the journal checked next holds the created
    // moments and no call from a hook.
    engine_->setPhysics(&physics_);
    engine_->setRenderer(&renderer_);
    EXPECT_EQ(journal(), (Strings{"A.created", "B.created", "View.created"})) << "created when the scene starts, in file order";
    journal().clear();

    // A frame of exactly one step's length makes physics run once, which keeps the expected list
    // short.
    frame(Time::stepTime());
    // Each moment goes through all the objects before the next moment begins. View is the one with
    // an afterRender entry, and it falls between the cameras and the first renderObject.
    EXPECT_EQ(journal(), (Strings{
                             "A.firstFrame", "B.firstFrame", "View.firstFrame",
                             "A.physicsStep", "B.physicsStep", "View.physicsStep", "physics.step",
                             "A.update", "B.update", "View.update",
                             "A.afterUpdate", "B.afterUpdate", "View.afterUpdate",
                             "render.cameras", "View.afterRender", "A.renderObject", "B.renderObject", "View.renderObject",
                             "A.gui", "B.gui", "View.gui",
                             "render.present",
                         }));
    journal().clear();

    frame(Time::stepTime());
    EXPECT_EQ(journal(), (Strings{
                             "A.physicsStep", "B.physicsStep", "View.physicsStep", "physics.step",
                             "A.update", "B.update", "View.update",
                             "A.afterUpdate", "B.afterUpdate", "View.afterUpdate",
                             "render.cameras", "View.afterRender", "A.renderObject", "B.renderObject", "View.renderObject",
                             "A.gui", "B.gui", "View.gui",
                             "render.present",
                         }))
        << "the first frame comes once";
}

TEST_F(FrameOrderTest, TimeIsTheFrameTimeExceptInsidePhysicsSteps) {
    start("order");
    const float fixed = Time::stepTime();
    // Two and a half steps, so that the frame's time and the step's time differ and cannot be
    // mistaken for each other.
    const float dt = 2.5f * fixed;
    int checked = 0;
    testing::setMomentHook([&](Component& c, std::string_view moment) {
        if (c.sceneObject().name != "A") return;
        if (moment == "physicsStep") {
            EXPECT_EQ(Time::frameTime(), fixed);
        } else if (moment == "update" || moment == "afterUpdate" || moment == "gui") {
            EXPECT_EQ(Time::frameTime(), dt) << moment;
        }
        // Counts the calls for A. Without it, a hook that was never called would let the test pass
        // with none of its checks made.
        ++checked;
    });
    frames(3, dt);
    testing::setMomentHook(nullptr);  // the hook captures this test's locals
    EXPECT_GT(checked, 9);
    EXPECT_EQ(Time::frameNumber(), 3);
    // Game time grows by the whole frame time, here 7.5 steps in all, although physics can have
    // run no more than 7 whole steps by then.
    EXPECT_FLOAT_EQ(Time::gameTime(), 3 * dt);
}

// The two lists run in parallel: steps[i] is the number of physics steps expected in the frame
// that lasts frameDts[i] steps.
struct PhysicsCase {
    const char* name;
    std::vector<float> frameDts;  // in fixed steps
    std::vector<int> steps;       // physics steps in each of those frames
};
// How the case shows in test names.
void PrintTo(const PhysicsCase& v, std::ostream* os) { *os << v.name; }

class PhysicsAccumulatorTest : public testing::EngineTest, public ::testing::WithParamInterface<PhysicsCase> {};

// All frames of a case run on one engine, so time left over from one frame counts in the next. The
// journal is emptied before each frame, which makes the counts those of that frame alone.
TEST_P(PhysicsAccumulatorTest, StepsAtTheFixedRate) {
    start("order");
    engine_->setPhysics(&physics_);
    const float fixed = Time::stepTime();
    std::vector<int> steps;
    for (float f : GetParam().frameDts) {
        journal().clear();
        frame(f * fixed);
        int components = 0, world = 0;
        for (const std::string& e : journal()) {
            components += e == "A.physicsStep";
            world += e == "physics.step";
        }
        EXPECT_EQ(components, world) << "the physics room steps once after each components' step";
        steps.push_back(components);
    }
    EXPECT_EQ(steps, GetParam().steps);
}

// RemainderCarriesOver: 2.5 runs 2 steps and leaves 0.5; another 0.5 makes a whole step, so 1
// runs; 0.25 is too short for any. LongFrameIsCapped: of 20 steps 8 run and 12 are dropped, so the
// next frame of 1 runs 1 step and does not catch up.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsAccumulatorTest,
    ::testing::Values(PhysicsCase{"ZeroTime", {0, 0}, {0, 0}},
                      PhysicsCase{"HalfSteps", {0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}},
                      PhysicsCase{"OneStep", {1, 1, 1}, {1, 1, 1}},
                      PhysicsCase{"SeveralSteps", {3, 1}, {3, 1}},
                      PhysicsCase{"RemainderCarriesOver", {2.5f, 0.5f, 0.25f}, {2, 1, 0}},
                      // A long frame runs at most 8 steps and drops the rest of its time.
                      PhysicsCase{"LongFrameIsCapped", {20, 1}, {8, 1}}),
    [](const auto& info) { return info.param.name; });

// Fifty steps a second means 0.02 s a step, so a frame of 1/60 s is about 0.83 of a step and some
// frames run none. The rounding of sixty added frame times must not lose the fiftieth step.
TEST_F(FrameOrderTest, ASecondOfSixtyFramesIsFiftyPhysicsSteps) {
    start("order");
    int steps = 0;
    // The hook refers to the local steps and is not taken off here; TearDown drops it before it
    // ends the scene.
    testing::setMomentHook([&](Component& c, std::string_view moment) { steps += c.sceneObject().name == "A" && moment == "physicsStep"; });
    frames(60, 1.0f / 60.0f);
    EXPECT_EQ(steps, 50);
}

TEST_F(FrameOrderTest, PhysicsHookHearsOfEverySceneChange) {
    start("order");
    engine_->setPhysics(&physics_);
    engine_->setRenderer(&renderer_);
    DataErrors errors;
    // Drops the created entries of the first scene, so that the list below holds the change alone.
    journal().clear();
    ASSERT_TRUE(collect(engine_->loadScene("second"), errors));
    // The old components go in reverse of their creation order. Both hooks are then told there is
    // no scene, and they hear of the new one before its first component is created, physics ahead
    // of render each time.
    EXPECT_EQ(journal(), (Strings{"View.destroyed", "B.destroyed", "A.destroyed", "physics.none", "render.none",
                                  "physics.scene second", "render.scene second", "Next.created"}));
}
}  // namespace
}  // namespace tarla
