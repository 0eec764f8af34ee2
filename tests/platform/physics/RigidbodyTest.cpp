// Rigid bodies on real Bullet: falling and resting, fields changed by code, transforms moved by
// code, kinematic bodies, forces and drag.
#include <gtest/gtest.h>
#include <cmath>
#include "PhysicsScene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/SphereCollider.h"

namespace tarla::testing {
namespace {
// A 1 m crate over a ground whose top is at y = 0.
struct CrateOnGround : ::testing::Test {
    // The scene is left unstarted so that each test can still change the body first. The crate's
    // centre starts at 4 and, with half its height being 0.5, comes to rest at 0.5.
    CrateOnGround() {
        p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(40.0f, 1.0f, 40.0f));
        crate = &p.object("Crate", vec3(0.0f, 4.0f, 0.0f));
        p.box(*crate, vec3(1.0f));
        body = &p.add<Rigidbody>(*crate);
        body->mass = 20.0f;
    }
    float height() const { return crate->transform().position().y; }
    PhysicsScene p;
    SceneObject* crate;
    Rigidbody* body;
};
}  // namespace

TEST_F(CrateOnGround, FallsLandsAndRests) {
    p.start();
    p.run(0.5f);
    // Half a second of free fall is about 1.2 m and 4.9 m/s, so both limits leave room for the
    // step size.
    EXPECT_LT(height(), 3.0f) << "falls";
    EXPECT_LT(body->velocity.y, -3.0f);
    p.run(3.0f);
    EXPECT_NEAR(height(), 0.5f, 0.02f);
    EXPECT_LT(glm::length(body->velocity), 0.01f);
    EXPECT_GT(p.world->contactPointCount(), 0);
    // Level: it fell flat and stayed so.
    EXPECT_GT(crate->transform().up().y, 0.999f);
}

TEST_F(CrateOnGround, WithoutCollisionDetectionFallsThroughTheGround) {
    body->detectCollisions = false;
    p.start();
    for (int i = 0; i < 150; ++i) {
        p.step();
        // Checked at each step: once the crate is far below the ground the count would be 0 in any
        // case, and a brief contact on the way would go unnoticed.
        ASSERT_EQ(p.world->contactPointCount(), 0) << "step " << i;
    }
    EXPECT_LT(height(), -10.0f);
}

// The body is at rest when the flag changes, so the change has to take effect on a body that is no
// longer moving. A free second drops it about 4.9 m, well past the limit.
TEST_F(CrateOnGround, TurningCollisionDetectionOffWhileRestingDropsIt) {
    p.start();
    p.run(2.0f);
    ASSERT_NEAR(height(), 0.5f, 0.02f);
    body->detectCollisions = false;
    p.run(1.0f);
    EXPECT_LT(height(), -2.0f);
    EXPECT_EQ(p.world->contactPointCount(), 0);
}

TEST_F(CrateOnGround, TransformMovedByCodeIsATeleport) {
    p.start();
    p.run(2.0f);
    crate->transform().setPosition(vec3(10.0f, 3.0f, -4.0f));
    p.step();
    const vec3 after = crate->transform().position();
    EXPECT_NEAR(after.x, 10.0f, 1e-3f);
    EXPECT_NEAR(after.z, -4.0f, 1e-3f);
    // One step of gravity from rest costs only about 0.004 m of height, so a larger loss would
    // mean the body did not start from the new place.
    EXPECT_GT(after.y, 2.9f);
    p.run(2.0f);
    EXPECT_NEAR(crate->transform().position().x, 10.0f, 0.01f);
    EXPECT_NEAR(height(), 0.5f, 0.02f) << "lands where it was put";
}

TEST_F(CrateOnGround, TeleportStopsTheBody) {
    p.start();
    p.run(0.6f);
    // Makes sure the crate is still falling fast; without that speed the check after the teleport
    // would prove nothing.
    ASSERT_LT(body->velocity.y, -4.0f);
    body->teleport(vec3(0.0f, 6.0f, 0.0f), quatFromEulerDegrees(vec3(0.0f, 45.0f, 0.0f)));
    p.step();
    // One step adds 9.81 / 50 = 0.196 m/s downwards, just inside the limit.
    EXPECT_GT(body->velocity.y, -0.25f) << "one step of gravity, not the old fall";
    EXPECT_NEAR(crate->transform().eulerAngles().y, 45.0f, 0.1f);
}

TEST_F(CrateOnGround, VelocitySetByCodeIsKept) {
    p.start();
    p.run(2.0f);
    body->velocity = vec3(0.0f, 5.0f, 0.0f);
    p.step();
    // The step applies gravity on top of the velocity set by code: 5 - 0.196 = 4.804.
    EXPECT_NEAR(body->velocity.y, 5.0f - 9.81f / 50.0f, 0.05f);
    p.run(0.3f);
    EXPECT_GT(height(), 1.2f);
}

TEST_F(CrateOnGround, InactiveObjectLeavesTheWorldAndComesBack) {
    p.start();
    p.run(0.3f);
    // Taken in mid-air, so a crate still simulated while inactive would fall on and miss this
    // height.
    const float before = height();
    crate->setActive(false);
    p.run(1.0f);
    EXPECT_FLOAT_EQ(height(), before) << "not simulated while inactive";
    crate->setActive(true);
    p.run(3.0f);
    EXPECT_NEAR(height(), 0.5f, 0.02f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushes) {
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(40.0f, 1.0f, 40.0f));
    SceneObject& pusher = p.object("Pusher", vec3(-3.0f, 0.5f, 0.0f));
    p.box(pusher, vec3(1.0f, 1.0f, 2.0f));
    p.add<Rigidbody>(pusher).kinematic = true;
    SceneObject& crate = p.object("Crate", vec3(0.0f, 0.5f, 0.0f));
    p.box(crate, vec3(1.0f));
    p.add<Rigidbody>(crate).mass = 5.0f;
    p.start();
    p.run(0.5f);
    for (int i = 0; i < 150; ++i) {
        pusher.transform().moveBy(vec3(0.04f, 0.0f, 0.0f));  // 2 m/s
        p.step();
    }
    // 150 moves of 0.04 m take the pusher from -3 to exactly 3; contact with the crate must not
    // push it back.
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f) << "Bullet does not move it";
    // Touching boxes have centres 1 m apart, which puts the crate near 4; untouched it would still
    // be at 0.
    EXPECT_GT(crate.transform().position().x, 3.4f) << "pushed ahead of the pusher";
    // Nothing sets this velocity; it follows from the transform's motion, 0.04 m per 0.02 s step.
    EXPECT_NEAR(pusher.findComponent<Rigidbody>()->velocity.x, 2.0f, 0.01f);
}

TEST(Rigidbody, ForcesAndImpulses) {
    PhysicsScene p;
    SceneObject& o = p.object("Probe", vec3(0.0f));
    p.add<SphereCollider>(o);
    Rigidbody& body = p.add<Rigidbody>(o);
    body.mass = 4.0f;
    body.hasGravity = false;
    body.spinDrag = 0.0f;
    p.start();
    for (int i = 0; i < 50; ++i) {
        // Applied anew before each step, as a force acts for one step only: 8 N on 4 kg over 50
        // steps of 0.02 s gives 2 m/s.
        body.applyForce(vec3(8.0f, 0.0f, 0.0f));  // 2 m/s² for 1 s
        p.step();
    }
    EXPECT_NEAR(body.velocity.x, 2.0f, 1e-3f);
    // A change of velocity that ignores mass: the 4 kg body gains the full 3 m/s.
    body.applyForce(vec3(0.0f, 0.0f, 3.0f), ForceKind::InstantVelocity);
    p.step();
    EXPECT_NEAR(body.velocity.z, 3.0f, 1e-3f);
    body.applyTorque(vec3(0.0f, 1.0f, 0.0f), ForceKind::Instant);
    p.step();
    EXPECT_GT(body.angularVelocity.y, 0.1f);
}

// Drag is per second: the same decay at any step rate.
class DragRate : public ::testing::TestWithParam<int> {};
// Drag 0.5 over 2 s leaves 10 · e^-1 = 3.68 at each rate. A plain factor of 1 - drag · dt per step
// would give about 3.65 at 30 Hz, outside the tolerance.
TEST_P(DragRate, VelocityFallsAsExponentialOfDrag) {
    PhysicsScene p;
    SceneObject& o = p.object("Probe", vec3(0.0f));
    p.add<SphereCollider>(o);
    Rigidbody& body = p.add<Rigidbody>(o);
    body.hasGravity = false;
    body.drag = 0.5f;
    body.velocity = vec3(10.0f, 0.0f, 0.0f);
    p.start();
    p.run(2.0f, 1.0f / float(GetParam()));
    EXPECT_NEAR(body.velocity.x, 10.0f * std::exp(-1.0f), 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Hz, DragRate, ::testing::Values(30, 50, 240));
}  // namespace tarla::testing
