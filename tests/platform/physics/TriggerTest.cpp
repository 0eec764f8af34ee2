// Trigger enter and leave: once per overlap, to both objects (and a collider's body), for static,
// dynamic and kinematic movers; leave also when the overlap ends because something was switched off.
#include <gtest/gtest.h>
#include <functional>
#include "PhysicsScene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/SphereCollider.h"

namespace tarla::testing {
namespace {
using Events = std::vector<std::string>;

// A static trigger zone over a ground, and a ball.
struct TriggerZone : ::testing::Test {
    // The zone spans y 2 to 4 and x and z -2 to 2. The ground's top is y = 0, and a ball at rest
    // on it reaches only to y = 1, so falling balls pass right through the zone and end below it.
    TriggerZone() {
        p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(40.0f, 1.0f, 40.0f));
        zone = &p.object("Zone", vec3(0.0f, 3.0f, 0.0f));
        p.box(*zone, vec3(4.0f, 2.0f, 4.0f)).triggerVolume = true;
        zoneProbe = &p.add<TriggerProbe>(*zone);
    }
    // Also points ballProbe at the new ball's probe, so a second call would leave the fixture
    // watching only the newer ball. Call it before p.start(), as the tests do.
    SceneObject& ball(vec3 at) {
        SceneObject& b = p.object("Ball", at);
        p.add<SphereCollider>(b).radius = 0.5f;
        p.add<Rigidbody>(b);
        ballProbe = &p.add<TriggerProbe>(b);
        return b;
    }
    PhysicsScene p;
    SceneObject* zone;
    TriggerProbe* zoneProbe;
    // Null until ball() runs; tests that build their own mover must not read it.
    TriggerProbe* ballProbe = nullptr;
};
}  // namespace

// The whole event list is compared, so a repeated enter or leave fails as surely as a missing one.
// The ball's underside starts at y = 7.5, clear of the zone's top at 4, and at rest the ball's top
// is at 1, clear of the zone's bottom at 2.
TEST_F(TriggerZone, FallingThroughEntersAndLeavesOnceEach) {
    ball(vec3(0.0f, 8.0f, 0.0f));
    p.start();
    p.run(4.0f);  // through the zone, onto the ground, resting
    EXPECT_EQ(zoneProbe->events, (Events{"enter Ball", "leave Ball"}));
    EXPECT_EQ(ballProbe->events, (Events{"enter Zone", "leave Zone"}));
    EXPECT_EQ(p.world->triggerOverlapCount(), 0u);
}

// Moved here, the zone spans y -0.5 to 1.5 and cuts into the static ground as well as holding the
// ball at y = 0.5. The single event and the count of 1 therefore also show that the ground does
// not count as an overlap.
TEST_F(TriggerZone, RestingInsideStaysEnteredWhileTheBodySleeps) {
    zone->transform().localPosition = vec3(0.0f, 0.5f, 0.0f);  // around the ground's top
    ball(vec3(0.0f, 3.0f, 0.0f));
    p.start();
    p.run(8.0f);
    EXPECT_EQ(zoneProbe->events, (Events{"enter Ball"}));
    EXPECT_EQ(p.world->triggerOverlapCount(), 1u);
}

TEST_F(TriggerZone, WithoutCollisionDetectionNothingIsSeen) {
    // With detection off the ground does not stop the ball either. Three seconds of free fall are
    // about 44 m, so it ends far below -5, while a ball that landed would rest at 0.5.
    ball(vec3(0.0f, 8.0f, 0.0f)).findComponent<Rigidbody>()->detectCollisions = false;
    p.start();
    p.run(3.0f);
    EXPECT_TRUE(zoneProbe->events.empty());
    EXPECT_TRUE(ballProbe->events.empty());
    EXPECT_LT(p.scene->find("Ball")->transform().position().y, -5.0f) << "and it touched nothing";
}

// The cart has a body but no collider of its own. The zone hears the name of the collider's
// object, Bumper, and hears it once, although both the bumper and the cart are told about the
// zone.
TEST_F(TriggerZone, ChildColliderOfABodyTellsTheBodyToo) {
    SceneObject& cart = p.object("Cart", vec3(0.0f, 8.0f, 0.0f));
    p.add<Rigidbody>(cart);
    TriggerProbe& cartProbe = p.add<TriggerProbe>(cart);
    SceneObject& bumper = p.object("Bumper", vec3(0.0f, -0.3f, 0.0f), &cart);
    p.box(bumper, vec3(1.0f, 0.4f, 1.0f));
    TriggerProbe& bumperProbe = p.add<TriggerProbe>(bumper);
    p.start();
    p.run(4.0f);
    EXPECT_EQ(zoneProbe->events, (Events{"enter Bumper", "leave Bumper"}));
    EXPECT_EQ(bumperProbe.events, (Events{"enter Zone", "leave Zone"}));
    EXPECT_EQ(cartProbe.events, (Events{"enter Zone", "leave Zone"}));
}

TEST_F(TriggerZone, TriggerOnABodyFollowsIt) {
    // The sensor is the trigger this time: a child of a falling body, reaching into a static
    // crate the body lands on.
    p.staticBox("Crate", vec3(6.0f, 0.5f, 0.0f), vec3(1.0f));
    // At x = 6 the drone falls well outside the zone, which ends at x = 2, so the zone's probe
    // must stay empty.
    SceneObject& drone = p.object("Drone", vec3(6.0f, 6.0f, 0.0f));
    p.box(drone, vec3(0.5f));
    p.add<Rigidbody>(drone);
    TriggerProbe& droneProbe = p.add<TriggerProbe>(drone);
    SceneObject& sensor = p.object("Sensor", vec3(0.0f, -0.6f, 0.0f), &drone);
    // The sensor reaches 0.9 m below the drone's centre, while the drone's own box ends at 0.25 m.
    // With the drone at rest the sensor spans y 0.35 to 0.95, inside the crate and above the
    // ground, so it enters the crate, never leaves it and never meets the ground.
    p.box(sensor, vec3(0.3f, 0.6f, 0.3f)).triggerVolume = true;
    TriggerProbe& sensorProbe = p.add<TriggerProbe>(sensor);
    p.start();
    p.run(4.0f);
    // The crate's top at 1 plus half the drone's 0.5 m box gives 1.25. A solid sensor would have
    // held the drone about 0.65 m higher.
    EXPECT_NEAR(drone.transform().position().y, 1.25f, 0.02f) << "the trigger did not hold it up";
    EXPECT_EQ(sensorProbe.events, (Events{"enter Crate"}));
    EXPECT_EQ(droneProbe.events, (Events{"enter Crate"}));
    EXPECT_TRUE(zoneProbe->events.empty());
}

TEST_F(TriggerZone, KinematicBodyMovedByItsTransform) {
    SceneObject& lift = p.object("Lift", vec3(6.0f, 3.0f, 0.0f));
    p.box(lift, vec3(1.0f));
    p.add<Rigidbody>(lift).kinematic = true;
    TriggerProbe& liftProbe = p.add<TriggerProbe>(lift);
    p.start();
    p.run(0.5f);
    EXPECT_TRUE(zoneProbe->events.empty());
    // 100 moves of 0.12 m take the lift from x = 6 to x = -6. Its box is 1 m wide, so it meets the
    // zone with its centre near 2.5 and is clear of it near -2.5. Stepping after each move lets
    // the world see the crossing in small pieces.
    for (int i = 0; i < 100; ++i) {  // across the zone and out the other side
        lift.transform().moveBy(vec3(-0.12f, 0.0f, 0.0f));
        p.step();
    }
    p.run(0.5f);
    EXPECT_EQ(zoneProbe->events, (Events{"enter Lift", "leave Lift"}));
    EXPECT_EQ(liftProbe.events, (Events{"enter Zone", "leave Zone"}));
}

// Here the trigger jumps onto a resting ball and then 16 m away, so both events must come from the
// zone's transform alone. The zone cuts into the ground at both places, which must add no event.
TEST_F(TriggerZone, StaticTriggerMovedByCode) {
    ball(vec3(8.0f, 0.5f, 0.0f));  // resting on the ground, away from the zone
    p.start();
    p.run(1.0f);
    zone->transform().localPosition = vec3(8.0f, 0.5f, 0.0f);
    p.run(0.5f);
    zone->transform().localPosition = vec3(-8.0f, 0.5f, 0.0f);
    p.run(0.5f);
    EXPECT_EQ(zoneProbe->events, (Events{"enter Ball", "leave Ball"}));
}

namespace {
// One way to end an overlap without moving anything apart, with the sides that must still be told.
struct SwitchOffCase {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& ball)> switchOff;
    bool zoneHearsLeave;  // an object switched off hears nothing
    bool ballHearsLeave;
};
// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SwitchedOffWhileInside : public TriggerZone, public ::testing::WithParamInterface<SwitchOffCase> {};
}  // namespace

TEST_P(SwitchedOffWhileInside, Leaves) {
    zone->transform().localPosition = vec3(0.0f, 0.5f, 0.0f);
    SceneObject& b = ball(vec3(0.0f, 2.0f, 0.0f));
    p.start();
    p.run(2.0f);
    // The lists below mean something only if the overlap had begun, so the test stops here
    // otherwise. The ball needs about 0.6 s to drop 1.5 m onto the ground and has 2 s.
    ASSERT_EQ(zoneProbe->events, (Events{"enter Ball"}));
    GetParam().switchOff(*zone, b);
    p.run(1.0f);
    EXPECT_EQ(zoneProbe->events, GetParam().zoneHearsLeave ? (Events{"enter Ball", "leave Ball"}) : (Events{"enter Ball"}));
    EXPECT_EQ(ballProbe->events, GetParam().ballHearsLeave ? (Events{"enter Zone", "leave Zone"}) : (Events{"enter Zone"}));
    // The overlap must be forgotten even where one side is not told, as when the ball is
    // deactivated and only the zone hears the leave.
    EXPECT_EQ(p.world->triggerOverlapCount(), 0u);
}

// Disabling a collider leaves the object's probe listening, so both sides hear the leave;
// deactivating the whole object silences its probe, so only the other side does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchedOffWhileInside,
    ::testing::Values(
        SwitchOffCase{"BallColliderDisabled", [](SceneObject&, SceneObject& b) { b.findComponent<SphereCollider>()->enabled = false; }, true, true},
        SwitchOffCase{"BallDeactivated", [](SceneObject&, SceneObject& b) { b.setActive(false); }, true, false},
        SwitchOffCase{"BallStopsDetecting", [](SceneObject&, SceneObject& b) { b.findComponent<Rigidbody>()->detectCollisions = false; }, true, true},
        SwitchOffCase{"TriggerDisabled", [](SceneObject& z, SceneObject&) { z.findComponent<BoxCollider>()->enabled = false; }, true, true},
        SwitchOffCase{"TriggerMadeSolid", [](SceneObject& z, SceneObject&) { z.findComponent<BoxCollider>()->triggerVolume = false; }, true, true},
        SwitchOffCase{"TriggerDeactivated", [](SceneObject& z, SceneObject&) { z.setActive(false); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerZone, SceneEndingWhileInsideIsQuiet) {
    zone->transform().localPosition = vec3(0.0f, 0.5f, 0.0f);
    ball(vec3(0.0f, 2.0f, 0.0f));
    p.start();
    p.run(2.0f);
    ASSERT_EQ(p.world->triggerOverlapCount(), 1u);
    // Destroying the scene takes both colliders out of the world and so ends the overlap, but the
    // zone's list must still hold only the enter.
    p.scene->destroy();
    EXPECT_EQ(p.world->colliderCount(), 0u);
    EXPECT_EQ(p.world->triggerOverlapCount(), 0u);
    EXPECT_EQ(zoneProbe->events, (Events{"enter Ball"}));
}
}  // namespace tarla::testing
