// Once running, a physics step allocates nothing: a car lapping a mesh ground inside a trigger,
// a crate asleep nearby, and a ray cast at the ground each step. (Bullet itself allocates when a
// pair with a body of several parts starts, which is not every step.)
#include <gtest/gtest.h>
#include "CountingAllocator.h"
#include "GroundGrid.h"
#include "PhysicsScene.h"
#include "VehicleRig.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"

namespace tarla::testing {
TEST(PhysicsSteadyState, AStepAllocatesNothing) {
    PhysicsScene p;
    GroundGrid grid(33, 96.0f);
    SceneObject& ground = p.object("Ground", vec3(-48.0f, 0.0f, -48.0f));
    p.add<MeshCollider>(ground).setMesh(grid.vertices, grid.indices, grid.uvs);
    SceneObject& crate = p.object("Crate", vec3(30.0f, 0.6f, 30.0f));
    p.box(crate, vec3(1.0f));
    p.add<Rigidbody>(crate);
    SceneObject& zone = p.object("Zone", vec3(0.0f, 1.0f, 0.0f));
    p.box(zone, vec3(40.0f, 4.0f, 40.0f)).triggerVolume = true;
    VehicleRig car(p, vec3(0.0f, VehicleRig::touchingHeight, 0.0f), quat(1.0f, 0.0f, 0.0f, 0.0f));
    car.drive(120.0f);
    car.steer(20.0f);
    p.start();
    RayHit hit;
    auto lap = [&](float seconds) {
        for (int i = 0; i < int(seconds * 50.0f); ++i) {
            p.step();
            Physics::castRay(car.position(), vec3(0.0f, -1.0f, 0.0f), hit);
        }
    };
    lap(10.0f);
    ASSERT_GT(glm::length(car.rigidbody->velocity), 2.0f) << "driving";
    ASSERT_EQ(p.world->triggerOverlapCount(), 1u);
    const long long before = heapAllocations();
    lap(10.0f);
    EXPECT_EQ(heapAllocations() - before, 0);
}
}  // namespace tarla::testing
