// Euler angles in degrees: applied Z, then X, then Y (yaw last), and read back from a rotation.
#include <gtest/gtest.h>
#include <ostream>
#include "MathExpect.h"
#include "shared/Math.h"

namespace tarla {
namespace {
using testing::near;
using testing::sameRotation;

struct Turn {
    vec3 euler;
    vec3 local;     // a local axis
    vec3 expected;  // where the rotation takes it
};
// How the case shows in test names.
void PrintTo(const Turn& v, std::ostream* os) { *os << "(" << v.euler.x << ", " << v.euler.y << ", " << v.euler.z << ")"; }

class EulerConventionTest : public ::testing::TestWithParam<Turn> {};

TEST_P(EulerConventionTest, RotatesAxesAsTheGameExpects) {
    const Turn& t = GetParam();
    EXPECT_TRUE(near(quatFromEulerDegrees(t.euler) * t.local, t.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerConventionTest,
    ::testing::Values(
        Turn{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right: forward to +x
        Turn{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        Turn{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch 90: forward points down
        Turn{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll 90: right points up
        // Only these tell the order apart: Z first, then X, then Y.
        Turn{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll takes right to up, yaw leaves up alone
        Turn{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch takes forward down, yaw leaves down alone
        Turn{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll takes right to up, pitch takes up to forward
        Turn{{30, 45, 0}, {0, 0, 1}, {0.6123724f, -0.5f, 0.6123724f}}));

struct Angles {
    const char* name;
    vec3 euler;
};
// How the case shows in test names.
void PrintTo(const Angles& v, std::ostream* os) { *os << v.name; }

class EulerRoundTripTest : public ::testing::TestWithParam<Angles> {};

TEST_P(EulerRoundTripTest, ReadingBackGivesTheSameRotation) {
    const quat q = quatFromEulerDegrees(GetParam().euler);
    const vec3 back = eulerDegreesFromQuat(q);
    EXPECT_TRUE(sameRotation(quatFromEulerDegrees(back), q)) << "back: " << back.x << ", " << back.y << ", " << back.z;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTripTest,
    ::testing::Values(Angles{"Zero", {0, 0, 0}}, Angles{"Small", {10, 20, 30}}, Angles{"Negative", {-30, 200, 45}},
                      Angles{"Mixed", {80, -170, -60}}, Angles{"AlmostFullYaw", {0, 359, 0}},
                      Angles{"Diagonal", {45, 90, 135}}, Angles{"SteepDown", {-89, 10, 20}},
                      Angles{"OverTheTop", {120, 30, 10}},
                      // Straight up or down: yaw and roll turn about the same axis.
                      Angles{"StraightDown", {90, 30, 0}}, Angles{"StraightDownRolled", {90, 30, 20}},
                      Angles{"StraightUpRolled", {-90, 0, 45}}, Angles{"StraightUp270", {270, 10, 10}},
                      // Close to straight up or down, where the roll must not be dropped.
                      Angles{"NearlyDown", {89.5f, 30, 20}}, Angles{"NearlyUp", {-89.5f, 30, 20}},
                      Angles{"NearlyDownRolled", {89.9f, 0, 60}}, Angles{"NearlyDownRolledOver", {89.2f, 30, 180}}),
    [](const auto& info) { return info.param.name; });

TEST(Euler, ReadsBackTheAnglesThemselvesAwayFromStraightUp) {
    struct Case {
        vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, 45}, {330, 200, 45}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 0, -0.001f}, {0, 0, 359.999f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(eulerDegreesFromQuat(quatFromEulerDegrees(c.in)), c.out, 2e-3f));
}
}  // namespace
}  // namespace tarla
