// Wheel colliders on real Bullet: a box car on four wheels holds on a 20° slope with its brakes
// and across it without them, stops and accelerates alike at any step rate, and steers.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include "PhysicsScene.h"
#include "VehicleRig.h"

namespace tarla::testing {
namespace {
// At yaw 0 the slope pulls the way the wheels roll, so the car needs its brakes; at 90 it pulls
// along the axles, and the tyres' sideways grip has to hold the car alone.
struct HoldCase {
    const char* name;
    float yaw;    // from downhill
    float brake;  // N·m per wheel
    int hz;
};

// The same name recurs at several rates and GoogleTest needs unique names, so the rate is
// appended: AcrossUnbraked at 30 becomes AcrossUnbraked_30Hz.
std::string holdName(const ::testing::TestParamInfo<HoldCase>& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.hz) + "Hz";
}

class HoldOnSlope : public ::testing::TestWithParam<HoldCase> {};
}  // namespace

// Parked on a 20° slope: after settling, 10 s with less than 1 cm of drift and no jitter.
TEST_P(HoldOnSlope, StaysPut) {
    const HoldCase& c = GetParam();
    const float dt = 1.0f / float(c.hz);
    PhysicsScene p;
    Slope slope(p, 20.0f);
    VehicleRig car(p, slope.carPosition(VehicleRig::touchingHeight), slope.carRotation(c.yaw));
    car.brake(c.brake);
    p.start();
    p.run(3.0f, dt);
    // Taken after 3 s, so the drop onto the springs is not counted as drift.
    const vec3 parked = car.position();
    float drift = 0.0f, fastest = 0.0f, fastestSpin = 0.0f;
    // Rounded, because 10 / dt in floats can land just under a whole number and truncation would
    // then lose a step.
    const int steps = int(std::lround(10.0f / dt));
    for (int i = 0; i < steps; ++i) {
        p.step(dt);
        // The largest values over all steps are kept, so a car that shakes and returns to its
        // place still fails.
        drift = std::max(drift, glm::length(car.position() - parked));
        fastest = std::max(fastest, glm::length(car.rigidbody->velocity));
        for (WheelCollider* w : car.wheels) fastestSpin = std::max(fastestSpin, std::fabs(w->rpm()));
    }
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->onGround());
    EXPECT_LT(drift, 0.01f) << "m over 10 s";
    EXPECT_LT(fastest, 0.005f) << "m/s at most while parked";
    EXPECT_LT(fastestSpin, 0.5f) << "rpm";
    // A car lying flat on the slope has up.y = cos 20° = 0.94. The limit of 0.9 is a tilt of about
    // 26°, which leaves a few degrees for the springs.
    EXPECT_GT(car.body->transform().up().y, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, HoldOnSlope,
    ::testing::Values(HoldCase{"FacingDownhillBraked", 0.0f, 3000.0f, 30}, HoldCase{"FacingDownhillBraked", 0.0f, 3000.0f, 60},
                      HoldCase{"FacingDownhillBraked", 0.0f, 3000.0f, 120}, HoldCase{"FacingDownhillBraked", 0.0f, 3000.0f, 240},
                      HoldCase{"FacingUphillBraked", 180.0f, 3000.0f, 30}, HoldCase{"FacingUphillBraked", 180.0f, 3000.0f, 240},
                      HoldCase{"AcrossUnbraked", 90.0f, 0.0f, 30}, HoldCase{"AcrossUnbraked", 90.0f, 0.0f, 60},
                      HoldCase{"AcrossUnbraked", 90.0f, 0.0f, 120}, HoldCase{"AcrossUnbraked", 90.0f, 0.0f, 240},
                      HoldCase{"SkewedBraked", 35.0f, 3000.0f, 50}),
    holdName);

TEST(WheelCollider, UnbrakedRollsDownhill) {
    PhysicsScene p;
    Slope slope(p, 20.0f);
    VehicleRig car(p, slope.carPosition(VehicleRig::touchingHeight), slope.carRotation(0.0f));
    p.start();
    p.run(3.0f);
    // Rolling, not sliding: the wheels turn with the ground.
    const float speed = car.forwardSpeed();
    // Gravity along the slope is 9.81 × sin 20° = 3.36 m/s², or about 10 m/s after 3 s without
    // losses. The limit leaves room for settling, rolling resistance and the wheels' inertia.
    EXPECT_GT(speed, 6.0f);
    EXPECT_NEAR(car.wheels[VehicleRig::RearLeft]->angularVelocity() * 0.34f, speed, 0.05f * speed);
}

namespace {
struct Stop {
    float distance;
    float time;
};

// From 15 m/s on flat ground, brakes on until the car stands.
Stop stop(int hz, float brake) {
    const float dt = 1.0f / float(hz);
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(100.0f, 1.0f, 400.0f));
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight, -150.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the body is given speed here, so the run before braking lets the wheels catch up. That
    // second uses about 15 m of ground, which reaches from z = -200 to 200.
    car.rigidbody->velocity = vec3(0.0f, 0.0f, 15.0f);
    p.start();
    p.run(1.0f, dt);  // the wheels spin up to the ground
    car.brake(brake);
    const vec3 start = car.position();
    int steps = 0;
    // The step limit, 20 s of simulated time or about 4800 steps at 240 Hz, ends the loop for a
    // car that never stops. The speed is signed, so a car pushed backwards ends it too.
    while (car.forwardSpeed() > 0.01f && steps < int(20.0f / dt)) {
        p.step(dt);
        ++steps;
    }
    const Stop r{glm::length(car.position() - start), float(steps) * dt};
    // And once it has rocked back on its springs, stands still.
    p.run(1.0f, dt);
    // The wait before this point lets the body finish pitching; from here on, any movement is
    // creep with the brakes still on.
    const vec3 stood = car.position();
    p.run(5.0f, dt);
    // Checked inside the helper so that it holds at each rate; the rate is printed because one
    // test calls the helper several times.
    EXPECT_LT(glm::length(car.position() - stood), 0.005f) << hz << " Hz";
    return r;
}

struct StopCase {
    const char* name;
    float brake;
    // For the firm case 15² / (2 × 5.7) is about 19.7 m, which lies between 17 and 22.
    float minDistance, maxDistance;  // m, about v² / 2a for the expected deceleration
};
class StoppingDistance : public ::testing::TestWithParam<StopCase> {};
}  // namespace

TEST_P(StoppingDistance, IsTheSameAtEveryRate) {
    const StopCase& c = GetParam();
    // The finest step serves as the reference. It is held to absolute limits first, because
    // agreement between the rates alone would also pass if all were wrong alike.
    const Stop reference = stop(240, c.brake);
    EXPECT_GT(reference.distance, c.minDistance);
    EXPECT_LT(reference.distance, c.maxDistance);
    for (int hz : {30, 60, 120}) {
        const Stop r = stop(hz, c.brake);
        EXPECT_NEAR(r.distance, reference.distance, 0.03f * reference.distance) << hz << " Hz";
        // Time is counted in whole steps, so two steps are allowed on top of the 5 %: 0.067 s at
        // 30 Hz.
        EXPECT_NEAR(r.time, reference.time, 0.05f * reference.time + 2.0f / float(hz)) << hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Brakes, StoppingDistance,
                         ::testing::Values(StopCase{"Firm", 600.0f, 17.0f, 22.0f},  // ~5.7 m/s² through the brakes
                                           StopCase{"Locked", 4000.0f, 18.0f, 30.0f}),  // sliding on the curve's asymptote
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Gives the forward speed after driving all four wheels for `seconds` from rest. The second before
// the torque lets the car settle, so the drive starts with loaded wheels.
float speedAfterDriving(int hz, float seconds) {
    const float dt = 1.0f / float(hz);
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(100.0f, 1.0f, 400.0f));
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight, -150.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    p.start();
    p.run(1.0f, dt);
    car.drive(300.0f);
    p.run(seconds, dt);
    // Equal torque and no steering should give no sideways movement, so drift along x would mean
    // that left and right are treated differently.
    EXPECT_LT(std::fabs(car.position().x), 0.05f) << "straight on";
    return car.forwardSpeed();
}
}  // namespace

TEST(WheelCollider, MotorTorqueAcceleratesAlikeAtEveryRate) {
    // 4 × 300 N·m at 0.34 m, less 1.5 % rolling resistance, over 1200 kg and the wheels' own
    // inertia: about 2.7 m/s².
    const float reference = speedAfterDriving(240, 3.0f);
    // 1200 N·m / 0.34 m is 3529 N, less 177 N of rolling resistance. Over 1200 kg that is 2.8
    // m/s², which the wheels' inertia brings down to about 2.7; times 3 s gives 8.1.
    EXPECT_NEAR(reference, 8.1f, 0.5f);
    for (int hz : {30, 60, 120}) EXPECT_NEAR(speedAfterDriving(hz, 3.0f), reference, 0.02f * reference) << hz << " Hz";
}

namespace {
class Steering : public ::testing::TestWithParam<float> {};
}  // namespace

// Runs once for each sign of the angle. Multiplying by copysign(1, steer) folds both into one
// check, so a car turning the wrong way gives a negative number and fails.
TEST_P(Steering, TurnsTheWayTheWheelsPoint) {
    const float steer = GetParam();
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(400.0f, 1.0f, 400.0f));
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight, 0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    car.rigidbody->velocity = vec3(0.0f, 0.0f, 8.0f);
    p.start();
    p.run(1.0f);
    car.steer(steer);
    car.drive(60.0f);
    p.run(2.0f);
    // Without slip the car would turn about 1.6 rad in 2 s, well short of the half turn where the
    // heading jumps from π to -π.
    const float turned = car.heading();
    // A 2.6 m wheelbase at 8 m/s: about v·tan(steer)/L = 0.8 rad/s without slip.
    EXPECT_GT(turned * std::copysign(1.0f, steer), 0.6f);
    EXPECT_GT(car.position().x * std::copysign(1.0f, steer), 2.0f) << "and the path bends that way";
    EXPECT_LT(std::fabs(glm::dot(car.rigidbody->velocity, car.body->transform().right())), 1.0f) << "not sliding out";

    // The drawn wheel carries the steer: its axle is turned by the steer angle from the car's.
    vec3 at;
    quat rotation;
    car.wheels[VehicleRig::FrontLeft]->worldPose(at, rotation);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The angle has no sign, so it is compared with the size of the steer angle.
    const float axleAngle = std::acos(std::clamp(glm::dot(rotation * vec3(1, 0, 0), car.body->transform().right()), -1.0f, 1.0f));
    EXPECT_NEAR(glm::degrees(axleAngle), std::fabs(steer), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, Steering, ::testing::Values(15.0f, -15.0f),
                         [](const auto& info) { return info.param > 0 ? "Right" : "Left"; });

TEST(WheelCollider, PoseFollowsTheGroundAndSpins) {
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(100.0f, 1.0f, 400.0f));
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight, 0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    WheelCollider& wheel = *car.wheels[VehicleRig::RearRight];
    vec3 at;
    quat rotation;
    wheel.worldPose(at, rotation);
    // The mount sits 0.25 m below the car's origin and the suspension reaches another 0.25 m: 0.84
    // - 0.5 = 0.34, the wheel's radius, so the tyre just touches the ground.
    EXPECT_NEAR(at.y, VehicleRig::touchingHeight - 0.25f - 0.25f, 1e-4f) << "before any step: hanging fully out";
    p.start();
    p.run(2.0f);
    wheel.worldPose(at, rotation);
    EXPECT_NEAR(at.y, 0.34f, 0.01f) << "resting on the ground";
    EXPECT_GT(wheel.compression(), 0.3f);
    WheelHit hit;
    ASSERT_TRUE(wheel.groundHit(hit));
    // A quarter of the body's weight, 2943 N: the mounts are symmetric and the centre of mass is
    // shifted only in height, so the four wheels share the load evenly.
    EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 150.0f);
    EXPECT_EQ(hit.collider, p.scene->find("Ground")->findComponent<BoxCollider>());

    car.rigidbody->velocity = vec3(0.0f, 0.0f, 2.0f);
    p.run(1.0f);
    EXPECT_NEAR(wheel.angularVelocity(), car.forwardSpeed() / 0.34f, 0.3f);
    wheel.worldPose(at, rotation);
    const vec3 spokeAxis = rotation * vec3(0, 0, 1);
    // Turning (0, 0, 1) by an angle a about x gives (0, -sin a, cos a), so atan2(y, z) is -a. The
    // remainder brings the wheel's angle into atan2's range: 7 rad becomes 0.717 before the sign
    // is changed.
    EXPECT_NEAR(std::atan2(spokeAxis.y, spokeAxis.z), -std::remainder(wheel.rotationAngle(), 2.0f * glm::pi<float>()), 1e-3f)
        << "spun by its rotation angle about the axle";
}

// Each wheel meets what lies under its own ray: a plank under the front left lifts that wheel
// alone, and one under the front right on a layer the wheels ignore is passed through.
TEST(WheelCollider, EachWheelStandsOnWhatIsUnderItsOwnRay) {
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(100.0f, 1.0f, 400.0f));
    p.staticBox("Plank", vec3(-0.8f, 0.05f, 1.3f), vec3(0.5f, 0.1f, 0.5f));
    // The same size and height as the plank, mirrored to the other front wheel, so only the layer
    // can explain a different result.
    SceneObject& ignored = p.staticBox("Ignored", vec3(0.8f, 0.05f, 1.3f), vec3(0.5f, 0.1f, 0.5f));
    constexpr int ignoredLayer = 5;
    ignored.findComponent<BoxCollider>()->layer = ignoredLayer;
    Physics::ignoreLayers(0, ignoredLayer);
    // Raised by the plank's thickness, so that the front left wheel starts touching the plank
    // instead of inside it.
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight + 0.1f, 0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Keeps the car from rolling its wheels off the planks while it settles.
    car.brake(2000.0f);
    p.start();
    p.run(2.0f);
    const auto standsOn = [&](VehicleRig::Wheel i) {
        WheelHit hit;
        EXPECT_TRUE(car.wheels[i]->groundHit(hit)) << i;
        // A wheel that hit no collider gives "nothing", so the comparison fails with a readable
        // name instead of following a null pointer.
        return hit.collider ? hit.collider->sceneObject().name : std::string("nothing");
    };
    EXPECT_EQ(standsOn(VehicleRig::FrontLeft), "Plank");
    EXPECT_EQ(standsOn(VehicleRig::FrontRight), "Ground");
    EXPECT_EQ(standsOn(VehicleRig::RearLeft), "Ground");
    EXPECT_EQ(standsOn(VehicleRig::RearRight), "Ground");
    vec3 left, right;
    quat rotation;
    car.wheels[VehicleRig::FrontLeft]->worldPose(left, rotation);
    car.wheels[VehicleRig::FrontRight]->worldPose(right, rotation);
    // Each wheel's centre is one radius above what it stands on, so the radii cancel and the
    // plank's 0.1 m is left.
    EXPECT_NEAR(left.y - right.y, 0.1f, 0.03f) << "the plank's height";
}

TEST(WheelCollider, InTheAirHangsAndSpinsDown) {
    PhysicsScene p;
    VehicleRig car(p, vec3(0.0f, 50.0f, 0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    // With gravity off and no ground, nothing but the wheels could move the body, which is what
    // the last check relies on.
    car.rigidbody->hasGravity = false;
    car.drive(100.0f);
    p.start();
    p.run(1.0f);
    WheelCollider& wheel = *car.wheels[0];
    EXPECT_FALSE(wheel.onGround());
    EXPECT_FLOAT_EQ(wheel.compression(), 0.0f);
    EXPECT_GT(wheel.rpm(), 100.0f) << "the motor spins a free wheel";
    car.drive(0.0f);
    car.brake(500.0f);
    p.run(0.5f);
    // The brake has to bring the spin to exactly zero and hold it there; a brake that overshot
    // would leave the wheel turning back and forth.
    EXPECT_FLOAT_EQ(wheel.rpm(), 0.0f);
    EXPECT_LT(glm::length(car.rigidbody->velocity), 1e-4f) << "a wheel in the air pushes nothing";
}
}  // namespace tarla::testing
