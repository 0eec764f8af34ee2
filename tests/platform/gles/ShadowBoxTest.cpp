// The box the sun's shadow map covers around a camera's view (no GPU needed).
#include <gtest/gtest.h>
#include <cmath>
#include "shared/render/ShadowBox.h"

namespace tarla::test {
namespace {
// Points from the ground up to the sun; the light itself travels along the negative of this.
const vec3 towardsSun = glm::normalize(vec3(0.3f, 0.8f, -0.5f));
constexpr float shadowDistance = 60.0f;
constexpr int texels = 1024;

View chaseView(vec3 eye, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    // Yaw 0 looks along +z. The view drops 0.3 for each unit ahead, about 17 degrees below the
    // horizon.
    const vec3 ahead(std::sin(yaw), -0.3f, std::cos(yaw));
    return View::perspective(eye, eye + ahead, vec3(0, 1, 0), 55.0f, 16.0f / 9.0f, 0.3f, 600.0f);
}

// The corners of the view out to `distance`.
std::vector<vec3> viewCorners(const View& v, float distance) {
    const mat4 inverse = glm::inverse(v.projection * v.view);
    // The fraction of the way from near to far plane: for 60 m, 59.7 / 599.7, about 0.1. View
    // depth grows linearly along each corner edge, so all four cut points lie at that depth.
    const float t = (distance - v.nearPlane) / (v.farPlane - v.nearPlane);
    std::vector<vec3> out;
    for (vec2 xy : {vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, 1)}) {
        // Takes the corners back from clip space, where -1 is the near plane and 1 the far one;
        // the division by w undoes the perspective.
        vec4 n = inverse * vec4(xy, -1, 1), f = inverse * vec4(xy, 1, 1);
        vec3 a = vec3(n) / n.w, b = vec3(f) / f.w;
        out.push_back(a);
        out.push_back(a + (b - a) * t);
    }
    return out;
}

TEST(ShadowBoxTest, HoldsTheViewOutToTheShadowDistance) {
    for (float yaw : {0.0f, 45.0f, 130.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        const View view = chaseView(vec3(10, 4, -20), yaw);
        const ShadowBox box = ShadowBox::fit(view, towardsSun, shadowDistance, texels);
        for (vec3 corner : viewCorners(view, shadowDistance)) {
            const vec3 p = box.toLight(corner);
            // Sideways the box is a square around its centre, while in depth it has separate near
            // and far ends; the small margins allow for float rounding.
            EXPECT_LE(std::abs(p.x - box.centre().x), box.halfSize() + 1e-3f);
            EXPECT_LE(std::abs(p.y - box.centre().y), box.halfSize() + 1e-3f);
            EXPECT_GE(p.z, box.receiverNear() - 1e-3f);
            EXPECT_LE(p.z, box.receiverFar() + 1e-3f);
        }
        // Depth grows along the rays.
        EXPECT_GT(box.toLight(vec3(0.0f) - towardsSun).z, box.toLight(vec3(0.0f)).z);
    }
}

TEST(ShadowBoxTest, KeepsItsSizeAsTheCameraTurnsAndMovesInWholeTexels) {
    const ShadowBox first = ShadowBox::fit(chaseView(vec3(0, 4, 0), 0.0f), towardsSun, shadowDistance, texels);
    EXPECT_FLOAT_EQ(first.texelSize(), 2.0f * first.halfSize() / texels);
    for (int step = 1; step < 40; ++step) {
        const float s = float(step);
        // The steps are odd fractions of a metre, so a box that simply followed the camera would
        // not land on whole texels.
        const ShadowBox box =
            ShadowBox::fit(chaseView(vec3(0.137f * s, 4.0f + 0.01f * s, 0.291f * s), 7.3f * s), towardsSun,
                           shadowDistance, texels);
        // Compared exactly, because any change in size changes the texel size and with it the grid
        // that the centre is held to.
        ASSERT_EQ(box.halfSize(), first.halfSize()) << "step " << step;
        const vec2 inTexels = box.centre() / box.texelSize();
        EXPECT_NEAR(inTexels.x, std::round(inTexels.x), 1e-2f);
        EXPECT_NEAR(inTexels.y, std::round(inTexels.y), 1e-2f);
    }
    // Half the distance should give roughly half the size; 0.6 leaves some room.
    const ShadowBox nearer = ShadowBox::fit(chaseView(vec3(0, 4, 0), 0.0f), towardsSun, 30.0f, texels);
    EXPECT_LT(nearer.halfSize(), first.halfSize() * 0.6f) << "a shorter shadow distance, a smaller box";
}

TEST(ShadowBoxTest, ReachesBoxesOverItAndTowardsTheSunOnly) {
    const View view = chaseView(vec3(0, 4, 0), 0.0f);
    const ShadowBox box = ShadowBox::fit(view, towardsSun, shadowDistance, texels);
    const vec3 inView(0, 0, 20);
    auto around = [](vec3 c, float half) { return Bounds{c - vec3(half), c + vec3(half)}; };
    float nearDepth = 0.0f, farDepth = 0.0f;
    EXPECT_TRUE(box.reaches(around(inView, 1.0f), nearDepth, farDepth));
    // A cube of half size 1 spans 2 (|x| + |y| + |z|) along a unit direction: here 2 x 1.6 / 0.99,
    // about 3.23.
    EXPECT_NEAR(farDepth - nearDepth, 2.0f * glm::dot(glm::abs(towardsSun), vec3(1.0f)), 1e-3f);
    EXPECT_TRUE(box.reaches(around(inView + towardsSun * 300.0f, 1.0f), nearDepth, farDepth))
        << "a mountain between the view and the sun";
    // Depth falls towards the sun, so a caster there may lie in front of the receivers' range and
    // still count.
    EXPECT_LT(nearDepth, box.receiverNear());
    EXPECT_FALSE(box.reaches(around(inView - towardsSun * 300.0f, 1.0f), nearDepth, farDepth))
        << "deep under everything in view";
    // At right angles to the rays, so moving along it changes only the position across the box,
    // not the depth.
    const vec3 across = glm::normalize(glm::cross(towardsSun, vec3(0, 1, 0)));
    EXPECT_FALSE(box.reaches(around(inView + across * 200.0f, 1.0f), nearDepth, farDepth)) << "far to the side";
    // All the corners of this ground lie far outside the box, so a test of corners alone would
    // miss it.
    EXPECT_TRUE(box.reaches(Bounds{vec3(-500, -1, -500), vec3(500, 0, 500)}, nearDepth, farDepth))
        << "ground wider than the box";
}
}  // namespace
}  // namespace tarla::test
