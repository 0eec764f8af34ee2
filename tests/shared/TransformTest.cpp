// World position, rotation and scale through the parent chain, and the matrices behind them.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "MathExpect.h"
#include "shared/Scene.h"
#include "shared/Transform.h"

namespace tarla {
namespace {
using testing::near;
using testing::nearIdentity;
using testing::sameRotation;

// Root (at (10, 0, 0), yaw 90, scale 2) > Arm (at (0, 0, 3), pitch -90) > Hand (at (0, 1, 0), scale (1, 3, 1)).
class TransformTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    // The turns are quarter turns, so the expected positions can be worked out by hand as whole
    // numbers.
    TransformTest() {
        root.transform().localPosition = {10, 0, 0};
        root.transform().setLocalEulerAngles({0, 90, 0});
        root.transform().localScale = vec3(2);
        arm.transform().localPosition = {0, 0, 3};
        arm.transform().setLocalEulerAngles({-90, 0, 0});
        hand.transform().localPosition = {0, 1, 0};
        hand.transform().localScale = {1, 3, 1};
    }
    // A Scene needs a running engine, so EngineScope is a base class: bases are built before
    // members and destroyed after them. The scene also has to stay declared ahead of the
    // references, whose initializers create objects in it, parents first.
    Scene scene{"transforms", 0};
    SceneObject& root = scene.createObject("Root", nullptr);
    SceneObject& arm = scene.createObject("Arm", &root);
    SceneObject& hand = scene.createObject("Hand", &arm);
};

TEST_F(TransformTest, WorldPositionGoesThroughEveryParent) {
    // Arm: 3 forward of a root that faces +x, scaled by 2.
    EXPECT_TRUE(near(arm.transform().position(), {16, 0, 0}));
    // Hand: 1 up in the arm's frame; the arm is pitched up, so its up faces backwards (-x in the world), times 2.
    EXPECT_TRUE(near(hand.transform().position(), {14, 0, 0}));
    // One unit along the arm's forward is doubled by the root's scale: (16, 0, 0) plus 2 up.
    EXPECT_TRUE(near(arm.transform().toWorldPoint({0, 0, 1}), {16, 2, 0})) << "arm forward is world up";
}

TEST_F(TransformTest, WorldRotationGoesThroughEveryParent) {
    EXPECT_TRUE(near(root.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(near(arm.transform().forward(), {0, 1, 0}));
    EXPECT_TRUE(near(arm.transform().up(), {-1, 0, 0}));
    EXPECT_TRUE(near(arm.transform().right(), {0, 0, -1}));
    // The hand has no rotation of its own, so it must match the arm.
    EXPECT_TRUE(sameRotation(hand.transform().rotation(), arm.transform().rotation()));
    // The pitch of -90 reads back as 270. Pointing straight up, yaw and roll turn about the same
    // axis and only their combination is fixed; the expected values put it all into yaw and leave
    // roll at 0.
    EXPECT_TRUE(near(arm.transform().eulerAngles(), {270, 90, 0}, 1e-3f));
}

TEST_F(TransformTest, DirectionsIgnorePositionAndScale) {
    // The hand is scaled by 2 and 6 in the world, yet the direction comes back with length 1.
    EXPECT_TRUE(near(hand.transform().toWorldDirection({0, 0, 1}), {0, 1, 0}));
    EXPECT_TRUE(near(hand.transform().toLocalDirection({0, 1, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, LossyScaleMultipliesDownTheChain) {
    EXPECT_TRUE(near(root.transform().worldScale(), vec3(2)));
    // Scales multiply component by component, without regard to the rotations between: 2 * 1 * 1 =
    // 2 and 2 * 1 * 3 = 6.
    EXPECT_TRUE(near(hand.transform().worldScale(), {2, 6, 2}));
}

TEST_F(TransformTest, WorldToLocalUndoesLocalToWorld) {
    for (SceneObject* o : {&root, &arm, &hand}) {
        SCOPED_TRACE(o->name);
        const Transform& t = o->transform();
        EXPECT_TRUE(nearIdentity(t.toLocalMatrix() * t.toWorldMatrix()));
        const vec3 p{1.5f, -2.0f, 0.25f};
        EXPECT_TRUE(near(t.toLocalPoint(t.toWorldPoint(p)), p));
        EXPECT_TRUE(near(vec3(t.toWorldMatrix() * vec4(0, 0, 0, 1)), t.position()));
    }
}

TEST_F(TransformTest, SetPositionUnderARotatedScaledParentLandsThere) {
    const vec3 target{-3, 4, 5};
    hand.transform().setPosition(target);
    EXPECT_TRUE(near(hand.transform().position(), target));
    // The stored local position must be the target expressed in the arm's space, so taking it back
    // through the arm gives the target again.
    EXPECT_TRUE(near(arm.transform().toWorldPoint(hand.transform().localPosition), target));
    // The root's scale of 2 must not stretch the step: the arm rises by 1, not by 2.
    arm.transform().moveBy({0, 1, 0});
    EXPECT_TRUE(near(arm.transform().position(), {16, 1, 0})) << "Translate moves in world space";
    EXPECT_TRUE(near(hand.transform().position(), target + vec3(0, 1, 0))) << "children move along";
}

TEST_F(TransformTest, SetRotationAndEulerAnglesAreWorldValues) {
    hand.transform().setEulerAngles({0, 0, 0});
    EXPECT_TRUE(sameRotation(hand.transform().rotation(), quat(1, 0, 0, 0)));
    EXPECT_TRUE(near(hand.transform().forward(), {0, 0, 1}));
    // The local rotation has to cancel the root's yaw and the arm's pitch, so it cannot be the
    // identity itself.
    EXPECT_FALSE(sameRotation(hand.transform().localRotation, quat(1, 0, 0, 0))) << "set against the parents";

    const quat q = quatFromEulerDegrees({20, 30, 40});
    hand.transform().setRotation(q);
    EXPECT_TRUE(sameRotation(hand.transform().rotation(), q));
}

TEST_F(TransformTest, RotateTurnsAboutLocalAxes) {
    root.transform().rotateLocal({0, 0, 90});  // roll about the root's own forward, +x in the world
    EXPECT_TRUE(near(root.transform().forward(), {1, 0, 0}));
    // The roll takes up to where the opposite of right was; right was (0, 0, -1), so up becomes
    // (0, 0, 1).
    EXPECT_TRUE(near(root.transform().up(), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsLocalValues) {
    hand.setParent(&root);
    EXPECT_EQ(hand.parent(), &root);
    EXPECT_EQ(arm.children().size(), 0u);
    EXPECT_EQ(root.children().size(), 2u);
    // The local (0, 1, 0) is kept and now goes through the root alone: doubled to 2 up, from the
    // root's x of 10. The world position therefore jumps when the parent changes.
    EXPECT_TRUE(near(hand.transform().position(), {10, 2, 0}));
    hand.setParent(nullptr);
    EXPECT_TRUE(near(hand.transform().position(), {0, 1, 0}));
    EXPECT_EQ(hand.path(), "Hand");
}

// The world matrix is kept between calls: every way a world matrix can change must show, in the
// matrix (against one computed afresh) and in the stamp, and nothing else may move the stamp.
TEST_F(TransformTest, KeptWorldMatrixFollowsEveryChangeUpTheChain) {
    Scene fresh{"fresh", 1};
    auto expectCurrent = [&](const char* what) {
        SCOPED_TRACE(what);
        // Rebuilds the product parent first, root * arm * hand, from the local matrices and leaves
        // out the ancestors the hand does not have at this step. Without a parent only its own
        // local matrix counts.
        mat4 byHand = root.transform().localMatrix();
        if (hand.parent() == &arm) byHand = byHand * arm.transform().localMatrix();
        if (hand.parent()) byHand = byHand * hand.transform().localMatrix();
        else byHand = hand.transform().localMatrix();
        const mat4 kept = hand.transform().toWorldMatrix();
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(near(vec3(kept[c]), vec3(byHand[c])) && std::abs(kept[c].w - byHand[c].w) < 1e-5f);
    };
    // The steps run in order on the same three objects, and each builds on the one before. Those
    // that change the arm or the root must stay ahead of the reparenting, since under another
    // parent the arm would no longer move the hand. Writing an equal value must leave the stamp
    // alone, so it has to depend on the values and not on the write.
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } steps[] = {
        {"nothing", [] {}, false},
        {"reading the matrices", [&] { (void)root.transform().toLocalMatrix(); }, false},
        {"the same value written again", [&] { arm.transform().localPosition = arm.transform().localPosition; }, false},
        {"own position", [&] { hand.transform().localPosition.x += 1.0f; }, true},
        {"own rotation", [&] { hand.transform().rotateLocal({0, 10, 0}); }, true},
        {"own scale", [&] { hand.transform().localScale.z = 4.0f; }, true},
        {"parent's position", [&] { arm.transform().localPosition.y -= 2.0f; }, true},
        {"root's rotation", [&] { root.transform().setLocalEulerAngles({0, 45, 0}); }, true},
        {"root's scale", [&] { root.transform().localScale = vec3(0.5f); }, true},
        {"a new parent", [&] { hand.setParent(&root); }, true},
        {"no parent", [&] { hand.setParent(nullptr); }, true},
        {"back under the arm", [&] { hand.setParent(&arm); }, true},
    };
    for (const auto& step : steps) {
        // Taken before the change, so that a stamp moved by an earlier step cannot count for this
        // one.
        const std::uint64_t before = hand.transform().worldVersion();
        step.change();
        expectCurrent(step.what);
        EXPECT_EQ(hand.transform().worldVersion() != before, step.moves) << step.what;
    }
}
}  // namespace
}  // namespace tarla
