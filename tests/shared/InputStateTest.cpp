// The input manager: axis smoothing, keyboard and gamepad together, one-frame key edges, and
// pointer positions from the bottom left.
#include <gtest/gtest.h>
#include <ostream>
#include "shared/Input.h"
#include "shared/engine/InputState.h"

namespace tarla {
namespace {
// Feeds InputState raw events, opens a frame with beginFrame and reads back what that frame
// reports. SmoothTest checks a single axis step on its own; the fixture tests run the whole path,
// in which a key event shows once the next beginFrame has run. Edges and pointer events last one
// frame, while held keys and fingers carry over, so the tests often run several frames in a row.
// The two constants come from Input, so the smoothing expectations follow its tuning.
constexpr float rate = Input::axisSensitivity;  // units per second towards a target
constexpr float gravity = Input::axisGravity;   // units per second back to 0

struct SmoothStep {
    const char* name;
    float current, target, dt, expected;
};
// How the case shows in test names.
void PrintTo(const SmoothStep& v, std::ostream* os) { *os << v.name; }

class SmoothTest : public ::testing::TestWithParam<SmoothStep> {};

TEST_P(SmoothTest, OneStep) {
    const SmoothStep& s = GetParam();
    EXPECT_NEAR(InputState::smooth(s.current, s.target, s.dt), s.expected, 1e-6f);
}

// With dt 0.1 the cases limit the constants. TowardsASmallerTarget must not pass 0.5, so rate is
// at most 5; StopsAtTarget has to cover 0.1, so it is at least 1. BackToZeroAtGravity must not
// pass 0 from 0.6, so gravity is at most 6; GravityStopsAtZero needs at least 1. A reversal drops
// the old value first: 0.8 towards -1 gives -rate * 0.1, not 0.8 - rate * 0.1.
INSTANTIATE_TEST_SUITE_P(
    Steps, SmoothTest,
    ::testing::Values(SmoothStep{"TowardsTarget", 0.0f, 1.0f, 0.1f, rate * 0.1f},
                      SmoothStep{"TowardsNegativeTarget", 0.0f, -1.0f, 0.1f, -rate * 0.1f},
                      SmoothStep{"StopsAtTarget", 0.9f, 1.0f, 0.1f, 1.0f},
                      SmoothStep{"TowardsASmallerTarget", 1.0f, 0.5f, 0.1f, 1.0f - rate * 0.1f},
                      SmoothStep{"PartialStickStopsThere", 0.45f, 0.5f, 0.1f, 0.5f},
                      SmoothStep{"BackToZeroAtGravity", 0.6f, 0.0f, 0.1f, 0.6f - gravity * 0.1f},
                      SmoothStep{"BackToZeroFromBelow", -0.6f, 0.0f, 0.1f, -0.6f + gravity * 0.1f},
                      SmoothStep{"GravityStopsAtZero", 0.1f, 0.0f, 0.1f, 0.0f},
                      SmoothStep{"ReversalSnapsThroughZero", 0.8f, -1.0f, 0.1f, -rate * 0.1f},
                      SmoothStep{"ReversalFromBelow", -0.8f, 1.0f, 0.1f, rate * 0.1f},
                      SmoothStep{"NoTimeNoChange", 0.4f, 1.0f, 0.0f, 0.4f},
                      SmoothStep{"AtRest", 0.0f, 0.0f, 0.1f, 0.0f}),
    [](const auto& info) { return info.param.name; });

class InputStateTest : public ::testing::Test {
protected:
    // The height is needed to flip y: an event at y 20 is reported at 720 - 20 = 700. The pointer
    // expectations below rest on it.
    InputStateTest() { in.setWindowHeight(720); }
    InputState in;
};

TEST_F(InputStateTest, HeldKeyReachesFullAxisAtTheSensitivityRate) {
    in.keyEvent(Key::Right, true);
    const float dt = 1.0f / 30.0f;
    in.beginFrame(dt);
    EXPECT_EQ(in.axisRaw(0), 1.0f);
    EXPECT_NEAR(in.axis(0), rate * dt, 1e-6f);
    // With the frame above this makes 21 frames of 1/30 s, 0.7 s in all, so the axis reaches 1
    // only if rate is at least about 1.43.
    for (int i = 0; i < 20; ++i) in.beginFrame(dt);
    EXPECT_EQ(in.axis(0), 1.0f) << "stops at 1";
    in.keyEvent(Key::Right, false);
    in.beginFrame(dt);
    EXPECT_EQ(in.axisRaw(0), 0.0f);
    EXPECT_NEAR(in.axis(0), 1.0f - gravity * dt, 1e-6f);
    // The axis is still above 0 after one frame of gravity, so this press is a reversal.
    in.keyEvent(Key::Left, true);
    in.beginFrame(dt);
    EXPECT_NEAR(in.axis(0), -rate * dt, 1e-6f) << "reversal snaps through 0";
}

TEST_F(InputStateTest, ArrowsAndLettersShareTheAxes) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{Key::D}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::Right, Key::D}, 1, 0},  // both: still 1
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::Up, Key::A}, -1, 1},
        {{Key::Space}, 0, 0},
    };
    for (const Case& c : cases) {
        // Lets go of the keys of the case before, which would otherwise still push the axes in
        // this one.
        in.reset();
        for (Key k : c.held) in.keyEvent(k, true);
        in.beginFrame(0.01f);
        EXPECT_EQ(in.axisRaw(0), c.horizontal) << c.held.size();
        EXPECT_EQ(in.axisRaw(1), c.vertical) << c.held.size();
    }
}

TEST_F(InputStateTest, KeyboardAndGamepadTheFurtherPushedWins) {
    struct Case {
        const char* name;
        float stick;
        bool rightKey;
        float expected;
    };
    // The value further from 0 is taken whole, the two are not added: a stick at -0.5 against a
    // key at 1 gives 1, not 0.5.
    const Case cases[] = {
        {"resting stick does not block the keys", 0.0f, true, 1.0f},
        {"stick alone", -0.6f, false, -0.6f},
        {"key beats a half stick the other way", -0.5f, true, 1.0f},
        {"full stick the other way: the keys win a tie", -1.0f, true, 1.0f},
        {"stick beyond range is clamped", 3.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        in.reset();
        in.gamepadAxis(0, c.stick);
        if (c.rightKey) in.keyEvent(Key::Right, true);
        in.beginFrame(0.01f);
        EXPECT_EQ(in.axisRaw(0), c.expected) << c.name;
    }
    // The last case left the stick of axis 0 at 3, so the 0 read there below also shows that reset
    // clears the gamepad.
    in.reset();
    in.gamepadAxis(1, 0.7f);
    in.beginFrame(0.01f);
    EXPECT_FLOAT_EQ(in.axisRaw(1), 0.7f) << "the vertical axis too";
    EXPECT_EQ(in.axisRaw(0), 0.0f);
}

TEST_F(InputStateTest, KeyEdgesLastOneFrame) {
    in.keyEvent(Key::Space, true);
    EXPECT_FALSE(in.keyDown(Key::Space)) << "not before the frame begins";
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    in.keyEvent(Key::Space, true);  // a repeat is no new press
    in.beginFrame(0.01f);
    EXPECT_FALSE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    in.keyEvent(Key::Space, false);
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::Space));
    in.beginFrame(0.01f);
    EXPECT_FALSE(in.keyUp(Key::Space));
}

// Both edges are due in the same frame although the key ends it released. Comparing the held state
// of two frames would show no change and lose the press.
TEST_F(InputStateTest, ATapWithinOneFrameIsStillSeen) {
    in.keyEvent(Key::Escape, true);
    in.keyEvent(Key::Escape, false);
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.key(Key::Escape));
    in.beginFrame(0.01f);
    EXPECT_FALSE(in.keyDown(Key::Escape));
    EXPECT_FALSE(in.keyUp(Key::Escape));
}

TEST_F(InputStateTest, PointerIsReportedFromTheBottomLeft) {
    in.pointerEvent(PointerEvent::Kind::Move, {100, 20});  // not pressed: position only
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_EQ(in.pointerPosition(), vec2(100, 700));

    in.pointerEvent(PointerEvent::Kind::Down, {100, 20});
    in.pointerEvent(PointerEvent::Kind::Down, {300, 300});  // a second finger: the primary one is busy
    in.pointerEvent(PointerEvent::Kind::Move, {110, 40});
    in.beginFrame(0.01f);
    // The Down and the Move of the first press; the second Down, given while that pointer is held,
    // adds no event.
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_TRUE(in.pointerWentDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.pointerEvents()[1].position, vec2(110, 680));
    // The event's y grew from 20 to 40, which is downwards, so the reported delta is -20.
    EXPECT_EQ(in.pointerEvents()[1].delta, vec2(10, -20));
    EXPECT_EQ(in.pointerEvents()[1].pressPosition, vec2(100, 700));

    in.pointerEvent(PointerEvent::Kind::Up, {110, 40});
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_FALSE(in.pointerHeld());
    in.beginFrame(0.01f);
    EXPECT_FALSE(in.pointerWentUp());
    EXPECT_TRUE(in.pointerEvents().empty()) << "events last one frame";
}

// Two fingers at once: each event says its finger, each finger moves from its own last place,
// and the primary pointer (what Input::pointer* reports) is the one that pressed first.
TEST_F(InputStateTest, FingersAreToldApartByTheirIds) {
    in.pointerEvent(PointerEvent::Kind::Down, {100, 20}, 1);
    in.pointerEvent(PointerEvent::Kind::Down, {900, 620}, 2);
    in.pointerEvent(PointerEvent::Kind::Move, {905, 610}, 2);
    in.pointerEvent(PointerEvent::Kind::Move, {120, 20}, 1);
    in.beginFrame(0.01f);
    const auto& e = in.pointerEvents();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].id, 2);
    EXPECT_EQ(e[1].kind, PointerEvent::Kind::Down);
    // Counted from finger 2's own last place, (900, 620), although finger 1 is the primary one.
    EXPECT_EQ(e[2].delta, vec2(5, 10));
    EXPECT_EQ(e[2].pressPosition, vec2(900, 100));
    EXPECT_EQ(e[3].id, 1);
    EXPECT_EQ(e[3].delta, vec2(20, 0));
    EXPECT_EQ(e[3].pressPosition, vec2(100, 700));
    EXPECT_EQ(in.pointerPosition(), vec2(120, 700)) << "the primary pointer is the first finger";
    EXPECT_TRUE(in.pointerIdHeld(1) && in.pointerIdHeld(2));

    in.pointerEvent(PointerEvent::Kind::Up, {905, 610}, 2);
    in.beginFrame(0.01f);
    EXPECT_FALSE(in.pointerWentUp()) << "the second finger's release is not the primary one's";
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerIdHeld(2));

    // Finger 2 presses again while finger 1 is still primary, then finger 1 lifts. The move of
    // finger 2 after that is listed as an event, but the pointer position stays where finger 1
    // left it.
    in.pointerEvent(PointerEvent::Kind::Down, {500, 300}, 2);
    in.pointerEvent(PointerEvent::Kind::Up, {120, 20}, 1);
    in.pointerEvent(PointerEvent::Kind::Move, {510, 300}, 2);
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerHeld()) << "a finger that came later does not become primary while it is down";
    EXPECT_EQ(in.pointerEvents().back().delta, vec2(10, 0));
    EXPECT_EQ(in.pointerPosition(), vec2(120, 700));

    // The release has to come before the new press: finger 3 becomes primary only because no
    // finger is down by then.
    in.pointerEvent(PointerEvent::Kind::Up, {510, 300}, 2);
    in.pointerEvent(PointerEvent::Kind::Down, {50, 50}, 3);
    in.beginFrame(0.01f);
    EXPECT_TRUE(in.pointerWentDown()) << "with no finger down, the next press is primary";
    EXPECT_EQ(in.pointerPosition(), vec2(50, 670));
}

TEST(Input, KeyNamesRoundTrip) {
    // Runs up to Count, so a key added before it is covered too. Two keys sharing a name would
    // fail, since keyFromName can give back only one of them.
    for (int k = 1; k < int(Key::Count); ++k) EXPECT_EQ(keyFromName(keyName(Key(k))), Key(k)) << k;
    EXPECT_EQ(keyFromName("Up"), Key::Unknown) << "names are lower case";
    EXPECT_EQ(keyFromName(""), Key::Unknown);
}
}  // namespace
}  // namespace tarla
