// The centre of mass really moves Bullet's: a plank on a narrow pedestal tips towards where its
// centre of mass is, and a body far out and turned keeps its centre in its own frame.
#include <gtest/gtest.h>
#include "PhysicsScene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/Rigidbody.h"

namespace tarla::testing {
namespace {
struct PlankCase {
    const char* name;
    float comX;          // along the plank
    bool setAfterStart;  // changed by code once resting
    int expectedTilt;    // which way the plank's +x axis ends up pointing: -1 down, 0 level, +1 up
};

class PlankOnPedestal : public ::testing::TestWithParam<PlankCase> {};
}  // namespace

TEST_P(PlankOnPedestal, TipsTowardsItsCenterOfMass) {
    const PlankCase& c = GetParam();
    PhysicsScene p;
    p.staticBox("Ground", vec3(0.0f, -0.5f, 0.0f), vec3(40.0f, 1.0f, 40.0f));
    p.staticBox("Pedestal", vec3(0.0f, 0.5f, 0.0f), vec3(0.2f, 1.0f, 2.0f));
    SceneObject& plank = p.object("Plank", vec3(0.0f, 1.1f, 0.0f));
    p.box(plank, vec3(4.0f, 0.2f, 0.6f));
    Rigidbody& body = p.add<Rigidbody>(plank);
    body.mass = 10.0f;
    if (!c.setAfterStart) body.centerOfMass = vec3(c.comX, 0.0f, 0.0f);
    p.start();
    p.run(0.5f);
    if (c.setAfterStart) {
        const vec3 before = plank.transform().position();
        body.centerOfMass = vec3(c.comX, 0.0f, 0.0f);
        p.step();
        EXPECT_LT(glm::length(plank.transform().position() - before), 0.01f) << "the object stays put";
    }
    p.run(2.0f);
    const float tilt = plank.transform().right().y;  // the plank's +x axis, how far up
    if (c.expectedTilt == 0) EXPECT_NEAR(tilt, 0.0f, 0.01f);
    else EXPECT_GT(tilt * float(c.expectedTilt), 0.3f) << "tilt " << tilt;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlankOnPedestal,
                         ::testing::Values(PlankCase{"Centred", 0.0f, false, 0}, PlankCase{"Right", 1.0f, false, -1},
                                           PlankCase{"Left", -1.0f, false, 1}, PlankCase{"RightSetLater", 1.0f, true, -1},
                                           PlankCase{"InsideSupport", 0.05f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long narrow body turned a quarter and far from the origin, its centre of mass well forward
// along its own length: in its frame that is over its footprint; read as a world offset it
// would lie beside the 1 m wide body and roll it over.
TEST(CenterOfMass, IsInTheBodyFrameFarFromTheOrigin) {
    PhysicsScene p;
    const vec3 far(1000.0f, 0.0f, -2000.0f);
    p.staticBox("Ground", far + vec3(0.0f, -0.5f, 0.0f), vec3(30.0f, 1.0f, 30.0f));
    SceneObject& sled = p.object("Sled", far + vec3(0.0f, 0.3f, 0.0f), nullptr, vec3(0.0f, 90.0f, 0.0f));
    p.box(sled, vec3(1.0f, 0.5f, 4.0f));
    Rigidbody& body = p.add<Rigidbody>(sled);
    body.mass = 300.0f;
    body.centerOfMass = vec3(0.0f, -0.1f, 1.5f);
    p.start();
    p.run(3.0f);
    EXPECT_GT(sled.transform().up().y, 0.999f) << "upright";
    const vec3 com = body.worldCenterOfMass();
    EXPECT_NEAR(com.x, far.x + 1.5f, 0.02f) << "forward of a body turned 90 degrees is +x";
    EXPECT_NEAR(com.z, far.z, 0.02f);
    EXPECT_LT(glm::length(body.velocity), 0.01f);
}
}  // namespace tarla::testing
