// World to screen: pixels from the bottom left, and the distance in front of the camera.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <ostream>
#include "MathExpect.h"
#include "shared/Camera.h"
#include "shared/Scene.h"
#include "shared/engine/ScreenState.h"

namespace tarla {
namespace {
using testing::near;

// A camera on a plain object, attached by hand rather than made through a registry. Tests set the
// transform and the camera's fields directly and ask at once for the projected point.
class CameraTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    CameraTest() {
        // The screen size is state shared outside the fixture, so the destructor puts the default
        // back for the tests that follow.
        screenState() = ScreenState{1280, 720};
        camera.attach(eye, type);
    }
    ~CameraTest() override { screenState() = ScreenState{}; }
    ComponentType type;
    Scene scene{"camera", 0};
    // Needs scene to be declared above it, since its initialiser creates the object there.
    SceneObject& eye = scene.createObject("Eye", nullptr);
    Camera camera;
};

struct Seen {
    const char* name;
    vec3 cameraEuler;
    vec3 world;
    vec3 screen;  // x, y in pixels; z the distance in front
};
// How the case shows in test names.
void PrintTo(const Seen& v, std::ostream* os) { *os << v.name; }

// Joins the fixture to the list of cases, so the same camera set-up serves both the TEST_F and the
// TEST_P tests.
class CameraViewTest : public CameraTest, public ::testing::WithParamInterface<Seen> {};

TEST_P(CameraViewTest, PerspectiveProjection) {
    const Seen& s = GetParam();
    // With the camera at the origin, only its rotation decides where a world point lands.
    eye.transform().localPosition = {0, 0, 0};
    eye.transform().setLocalEulerAngles(s.cameraEuler);
    EXPECT_TRUE(near(camera.worldToScreen(s.world), s.screen, 1e-2f));
}

// 60 degrees vertical at 16:9: at distance d the half height is d * tan(30) and the half width 16/9 of that.
const float halfHeight10 = 10.0f * std::tan(glm::radians(30.0f));
// halfHeight10 is about 5.77, so the right edge at distance 10 is about 10.26 from the middle, and
// half of that to the left lands midway between 640 and 0, at 320. A point behind the camera is
// still projected and is known by its negative z.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraViewTest,
    ::testing::Values(Seen{"Ahead", {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
                      Seen{"TopEdge", {0, 0, 0}, {0, halfHeight10, 10}, {640, 720, 10}},
                      Seen{"RightEdge", {0, 0, 0}, {halfHeight10 * 16.0f / 9.0f, 0, 10}, {1280, 360, 10}},
                      Seen{"HalfLeft", {0, 0, 0}, {-halfHeight10 * 16.0f / 9.0f / 2.0f, 0, 10}, {320, 360, 10}},
                      Seen{"Behind", {0, 0, 0}, {0, 0, -5}, {640, 360, -5}},
                      Seen{"YawedRight", {0, 90, 0}, {10, 0, 0}, {640, 360, 10}},
                      // Turned to face +x, the camera's right is -z.
                      Seen{"YawedRightSide", {0, 90, 0}, {10, 0, -halfHeight10 * 16.0f / 9.0f}, {1280, 360, 10}},
                      Seen{"LookingDown", {90, 0, 0}, {0, -10, 0}, {640, 360, 10}},
                      Seen{"LookingDownForwardIsUp", {90, 0, 0}, {0, -10, halfHeight10}, {640, 720, 10}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, CameraPositionMovesTheView) {
    eye.transform().localPosition = {0, 1, -10};
    // From z = -10, looking along +z, the point at z = 0 is 10 ahead and at the camera's own
    // height, so it lands in the middle.
    EXPECT_TRUE(near(camera.worldToScreen({0, 1, 0}), {640, 360, 10}, 1e-2f));
    // One unit below the camera at distance 10 is about 62 of the 360 pixels in half the height,
    // so y is about 298.
    EXPECT_GT(camera.worldToScreen({0, 0, 0}).y, 0.0f);
    EXPECT_LT(camera.worldToScreen({0, 0, 0}).y, 360.0f) << "below the camera's height is low on the screen";
}

TEST_F(CameraTest, OrthographicIgnoresDistance) {
    camera.orthographic = true;
    camera.halfHeight = 5.0f;
    // Half a height of 5 units fills 360 pixels, so a unit is 72 pixels at any distance. The
    // points are the middle of the top edge and the bottom left corner, and only z may change with
    // d.
    for (float d : {1.0f, 10.0f, 100.0f}) {
        EXPECT_TRUE(near(camera.worldToScreen({0, 5, d}), {640, 720, d}, 1e-2f)) << d;
        EXPECT_TRUE(near(camera.worldToScreen({-5.0f * 16.0f / 9.0f, -5, d}), {0, 0, d}, 1e-2f)) << d;
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera.effectiveAspect(), 16.0f / 9.0f);
    // Changed after the camera was attached: the aspect has to be worked out from the current
    // screen on each call, not stored.
    screenState() = ScreenState{1024, 768};
    EXPECT_FLOAT_EQ(camera.effectiveAspect(), 4.0f / 3.0f);
    EXPECT_TRUE(near(camera.worldToScreen({0, 0, 3}), {512, 384, 3}, 1e-2f));
    // The screen is still 4:3 here, so the set value has to win over it.
    camera.aspect = 2.0f;
    EXPECT_FLOAT_EQ(camera.effectiveAspect(), 2.0f);
}
}  // namespace
}  // namespace tarla
