#include "VehicleFixture.h"
#include "vehicle/GUIManager.h"
#include "vehicle/miniCameraScript.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

TEST(MiniMapRect, ScalesWithTheScreen) {
    const struct {
        int w, h;
    } screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {720, 1280}};
    for (auto s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const vec4 r = GUIManager::miniMapRect(s.w, s.h);
        EXPECT_FLOAT_EQ(r.x, 0.03f * s.w);
        EXPECT_FLOAT_EQ(r.y, 0.05f * s.h);
        EXPECT_FLOAT_EQ(r.z, 0.18f * s.w);
        EXPECT_FLOAT_EQ(r.w, 0.28f * s.h);
    }
}

class MiniCameraTest : public VehicleFixture {};

TEST_F(MiniCameraTest, FollowsOverTheGroundAndTurnsWithTheHeadingOnly) {
    SceneObject& target = scene->createObject("Vehicle", nullptr);
    SceneObject& cam = scene->createObject("MiniMapCamera", nullptr);
    cam.transform().localPosition = {0, 80, 0};
    cam.transform().setEulerAngles({90, 0, 0});
    auto& follow = add<miniCameraScript>(cam, "miniCameraScript");
    follow.MiniMapTarget = &target.transform();
    scene->start();
    const struct {
        vec3 position, euler;
    } poses[] = {{{10, 0, 5}, {0, 30, 0}}, {{-40, 12, 300}, {15, 250, -20}}, {{3, -5, -7}, {-30, 90, 40}}};
    for (auto& p : poses) {
        target.transform().localPosition = p.position;
        target.transform().setEulerAngles(p.euler);
        scene->runAfterUpdate();
        const vec3 at = cam.transform().position();
        EXPECT_NEAR(at.x, p.position.x, 1e-3f);
        EXPECT_NEAR(at.y, 80.0f, 1e-3f);  // its own height, whatever the target's
        EXPECT_NEAR(at.z, p.position.z, 1e-3f);
        // Still looking straight down; up on the map is the target's heading on the ground.
        EXPECT_NEAR(glm::dot(cam.transform().forward(), vec3(0, -1, 0)), 1.0f, 1e-4f);
        vec3 heading = target.transform().forward();
        heading.y = 0;
        heading = glm::normalize(heading);
        EXPECT_NEAR(glm::dot(cam.transform().up(), heading), 1.0f, 1e-3f);
    }
}
}  // namespace
}  // namespace tarla
