// UI layout in window pixels for several window shapes, hit testing, and press/drag/release routing.
#include <gtest/gtest.h>
#include <ostream>
#include "UiSceneBuilder.h"
#include "platform/ui/UiSystem.h"

namespace tarla {
// Found by argument lookup from gtest's messages, so outside the unnamed namespace.
std::ostream& operator<<(std::ostream& os, const ScreenBox& r) {
    return os << "[" << r.min.x << ", " << r.min.y << "] - [" << r.max.x << ", " << r.max.y << "]";
}

namespace {
using testing::Calls;
using testing::PointerLog;
using testing::UiSceneBuilder;
using Kind = PointerEvent::Kind;

::testing::AssertionResult sameBox(const ScreenBox& a, const ScreenBox& b) {
    // Allows each coordinate to be off by 0.001 of a pixel, because scales such as 0.8 and 0.5625
    // have no exact float form.
    if (glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), vec2(1e-3f))) &&
        glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), vec2(1e-3f))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

// One window shape with the boxes expected in it, in window pixels from the bottom left. The scale
// is the smaller of width / 1280 and height / 720: for 1024 x 768 these are 0.8 and about 1.07, so
// it is 0.8.
struct Window {
    const char* name;
    ivec2 size;
    float scale;
    ScreenBox centre;     // 100 x 100 at the centre
    ScreenBox topRight;   // 100 x 50, 10 in from the top right corner
    ScreenBox reference;  // the whole 1280 x 720 reference area, centred
};
// How the case shows in test names.
void PrintTo(const Window& v, std::ostream* os) { *os << v.name; }

class PanelScalingTest : public ::testing::TestWithParam<Window> {};

// Places the same four elements in each window. The canvas fills the window, while the reference
// area keeps its 16:9 shape inside it, so the two differ in windows of another shape.
TEST_P(PanelScalingTest, ReferenceAreaFitsAndCornersStayInCorners) {
    const Window& w = GetParam();
    UiSceneBuilder b;
    SceneObject& canvas = b.panel("Canvas");
    SceneObject& centre = b.element("Centre", canvas, {0, 0}, {100, 100});
    // With anchor and pivot both at (1, 1), the position is the offset between the two top right
    // corners. In the 1024 x 768 window 10 units are 8 pixels, so the box ends at (1016, 760).
    SceneObject& corner = b.element("Corner", canvas, {-10, -10}, {100, 50}, {1, 1}, {1, 1});
    SceneObject& reference = b.element("Reference", canvas, {0, 0}, {1280, 720});
    // A zero size with the anchors pulled to opposite corners gives exactly the parent's box, here
    // the whole window.
    SceneObject& full = b.element("Full", canvas, {0, 0}, {0, 0});
    full.findComponent<UiRect>()->anchorFrom = {0, 0};
    full.findComponent<UiRect>()->anchorTo = {1, 1};

    EXPECT_FLOAT_EQ(UiSystem::scaleFor(*canvas.findComponent<Panel>(), w.size), w.scale);
    UiSystem ui;
    ui.layout(b.scene(), w.size);
    // element() answers from the layout just made, so layout() has to come first.
    EXPECT_TRUE(sameBox(ui.element(centre)->rect, w.centre));
    EXPECT_TRUE(sameBox(centre.findComponent<UiRect>()->screenRect, w.centre)) << "kept on the element too";
    EXPECT_TRUE(sameBox(ui.element(corner)->rect, w.topRight));
    EXPECT_TRUE(sameBox(ui.element(reference)->rect, w.reference));
    EXPECT_TRUE(sameBox(ui.element(full)->rect, ScreenBox{{0, 0}, vec2(w.size)}));
}

// For the 2520 x 1080 window the scale is 1.5 and the centre (1260, 540). The 100-unit square
// reaches 75 pixels each way, from 1185 to 1335 across, and the reference area is 1920 pixels
// wide, which leaves 300 at each side.
INSTANTIATE_TEST_SUITE_P(
    Windows, PanelScalingTest,
    ::testing::Values(
        Window{"Reference16x9", {1280, 720}, 1.0f, {{590, 310}, {690, 410}}, {{1170, 660}, {1270, 710}}, {{0, 0}, {1280, 720}}},
        Window{"FullHd16x9", {1920, 1080}, 1.5f, {{885, 465}, {1035, 615}}, {{1755, 990}, {1905, 1065}}, {{0, 0}, {1920, 1080}}},
        // Narrower: the width decides, with room left above and below.
        Window{"Tablet4x3", {1024, 768}, 0.8f, {{472, 344}, {552, 424}}, {{936, 720}, {1016, 760}}, {{0, 96}, {1024, 672}}},
        // Wider: the height decides, with room left at the sides.
        Window{"Phone21x9", {2520, 1080}, 1.5f, {{1185, 465}, {1335, 615}}, {{2355, 990}, {2505, 1065}}, {{300, 0}, {2220, 1080}}},
        Window{"Portrait", {720, 1280}, 0.5625f, {{331.875f, 611.875f}, {388.125f, 668.125f}},
               {{658.125f, 1246.25f}, {714.375f, 1274.375f}}, {{0, 437.5f}, {720, 842.5f}}}),
    [](const auto& info) { return info.param.name; });

// Worked in units before the scale of 2: the grid's centre is (640 - 160, 360 - 40) = (480, 320),
// and half its size is 310, so it spans 170 to 790 across and 10 to 630 up. The cell's top left
// corner lies on the grid's, which gives 170 to 270 and 530 to 630.
TEST(PanelScaling, ChildrenAreLaidOutInTheirParentsRectangle) {
    UiSceneBuilder b;
    SceneObject& canvas = b.panel("Canvas");
    SceneObject& grid = b.element("Grid", canvas, {-160, -40}, {620, 620});
    SceneObject& cell = b.element("Cell", grid, {0, 0}, {100, 100}, {0, 1}, {0, 1});
    UiSystem ui;
    ui.layout(b.scene(), {2560, 1440});  // scale 2
    EXPECT_TRUE(sameBox(ui.element(grid)->rect, ScreenBox{{2 * (640 - 160 - 310), 2 * (360 - 40 - 310)}, {2 * (640 - 160 + 310), 2 * (360 - 40 + 310)}}));
    EXPECT_TRUE(sameBox(ui.element(cell)->rect, ScreenBox{{2 * 170, 2 * 530}, {2 * 270, 2 * 630}})) << "top left of the grid";
}

// Panels: High (sortOrder 3, first in the file), Low (0), Closed (9, disabled).
class HitTestTest : public ::testing::Test {
protected:
    // At 1280 x 720 the scale is 1, so an element at position (x, y) has its centre at pixel (640
    // + x, 360 + y). Front therefore covers 240 to 440 across and 260 to 460 up. Back lies under
    // almost the whole window and shows when something above it lets the pointer through.
    HitTestTest() {
        SceneObject& high = b.panel("High", 3);
        b.image(b.element("HighCover", high, {300, 0}, {200, 200}));
        SceneObject& low = b.panel("Low", 0);
        b.button(b.element("Back", low, {0, 0}, {1200, 600}));
        SceneObject& front = b.element("Front", low, {-300, 0}, {200, 200});
        b.button(front);
        // Has no image or button, so it takes no pointer although it is drawn over the middle of
        // Front.
        b.element("Label", front, {0, 0}, {50, 50});
        b.image(b.element("NoRay", low, {0, 200}, {200, 100})).blocksPointer = false;
        SceneObject& hidden = b.element("Hidden", low, {0, 0}, {200, 200});
        b.button(hidden);
        hidden.setActive(false);
        b.image(b.element("Ghost", low, {0, -200}, {200, 100})).enabled = false;
        // Lies wholly under HighCover, so it can only be hit once Low is sorted above High.
        b.button(b.element("Right", low, {300, 0}, {100, 100}));
        SceneObject& closed = b.panel("Closed", 9);
        // Only the panel component is switched off. The object stays active, so Curtain has to be
        // hidden through its panel.
        closed.findComponent<Panel>()->enabled = false;
        SceneObject& curtain = b.element("Curtain", closed, {0, 0}, {0, 0});
        curtain.findComponent<UiRect>()->anchorFrom = {0, 0};
        curtain.findComponent<UiRect>()->anchorTo = {1, 1};
        b.image(curtain);
        b.start();
    }
    // Lays out again before each test, so that flags and sort orders changed since the last call
    // count. The text returned belongs to the object's name and lasts only as long as that object.
    const char* hit(vec2 p) {
        ui.layout(b.scene(), {1280, 720});
        const UiSystem::Element* e = ui.hitTest(p);
        return e ? e->object->name.c_str() : "nothing";
    }
    UiSceneBuilder b;
    UiSystem ui;
};

TEST_F(HitTestTest, TopmostVisibleTargetWins) {
    struct Case {
        vec2 point;
        const char* expected;
        const char* why;
    };
    // The first two points both lie inside Label, which covers 315 to 365 across and 335 to 385
    // up. The next three are the centres of NoRay, Hidden and Ghost, each with Back below it.
    const Case cases[] = {
        {{340, 360}, "Front", "later in the file is on top"},
        {{345, 365}, "Front", "a label without pointer parts is no target"},
        {{640, 560}, "Back", "an image that takes no raycasts lets the pointer through"},
        {{640, 360}, "Back", "an inactive element is not hit"},
        {{640, 160}, "Back", "a disabled image is not hit"},
        {{940, 360}, "HighCover", "a higher sortOrder covers a lower one, wherever it is in the file"},
        {{1100, 360}, "Back", "beside the cover"},
        {{20, 20}, "nothing", "the disabled panel's curtain covers nothing"},
    };
    for (const Case& c : cases) EXPECT_STREQ(hit(c.point), c.expected) << c.why;
}

// Hidden elements still have an entry after layout, marked as not visible. Label shows that being
// visible and being a target are separate things.
TEST_F(HitTestTest, VisibilityFollowsPanelsAndActiveFlags) {
    ui.layout(b.scene(), {1280, 720});
    EXPECT_FALSE(ui.element(*b.scene().find("Hidden"))->visible);
    EXPECT_FALSE(ui.element(*b.scene().find("Curtain"))->visible);
    EXPECT_TRUE(ui.element(*b.scene().find("Label"))->visible);
    // isVisible() is asked about the object itself, and has to agree with the flag that layout
    // stored.
    EXPECT_FALSE(isVisible(*b.scene().find("Curtain")));
    EXPECT_TRUE(isVisible(*b.scene().find("Back")));

    b.scene().find("Closed")->findComponent<Panel>()->enabled = true;
    // Closed has sortOrder 9, above High's 3, and Curtain is stretched over the whole window, so
    // even the corner point that hit nothing before now hits it.
    EXPECT_STREQ(hit({20, 20}), "Curtain") << "shown, it covers everything";
    b.scene().find("Low")->setActive(false);
    b.scene().find("Closed")->findComponent<Panel>()->enabled = false;
    // HighCover only starts at x = 840, so with Low and Closed both out there is nothing left at
    // this point.
    EXPECT_STREQ(hit({340, 360}), "nothing") << "an inactive panel object hides its elements";
}

TEST_F(HitTestTest, RaisingAPanelsSortOrderAtRunTimeBringsItOnTop) {
    EXPECT_STREQ(hit({940, 360}), "HighCover");
    // Moves Low from 0 to 5, past High's 3, with no restart of the scene. Within Low, Right comes
    // after Back and so wins at this point.
    b.scene().find("Low")->findComponent<Panel>()->sortOrder = 5;
    EXPECT_STREQ(hit({940, 360}), "Right") << "Low is now above High";
}

// Pointer events in window pixels from the bottom left, as the input manager hands them on.
PointerEvent at(Kind kind, vec2 p) {
    PointerEvent e;
    e.kind = kind;
    e.position = p;
    return e;
}

class RoutingTest : public ::testing::Test {
protected:
    // Pad and Other record raw pointer events, while Ok and Under record through bindings into the
    // one Calls component. Each kind of target can then be checked for what it heard and for what
    // it should not have heard.
    RoutingTest() {
        SceneObject& canvas = b.panel("Canvas");
        calls = &b.add<Calls>(b.scene().createObject("Calls", nullptr));
        SceneObject& pad = b.element("Pad", canvas, {-300, 0}, {200, 200});
        b.image(pad);
        padLog = &b.add<PointerLog>(pad);
        SceneObject& other = b.element("Other", canvas, {300, 0}, {200, 200});
        b.image(other);
        otherLog = &b.add<PointerLog>(other);
        SceneObject& ok = b.element("Ok", canvas, {0, -200}, {200, 100});
        button = &b.button(ok);
        b.element("Caption", ok, {0, 0}, {100, 50});
        // "say" is given an argument and the other two are not, so one click has to leave "first",
        // "say x", "second".
        button->onPress = {b.call(*calls, "first"), b.call(*calls, "say", "x"), b.call(*calls, "second")};
        SceneObject& top = b.panel("Top", 1);
        // Covers 490 to 790 across and 510 to 610 up, which takes in all of Under. Under is
        // created later, but its panel has the lower sortOrder.
        b.image(b.element("Cover", top, {0, 200}, {300, 100}));
        SceneObject& under = b.element("Under", canvas, {0, 200}, {100, 50});
        b.button(under).onPress = {b.call(*calls, "say", "under")};
        b.start();
    }
    // Hands over one batch of events. The pressed element is remembered in ui from one batch to
    // the next, so a press, its drag and its release may come in separate calls.
    void send(std::vector<PointerEvent> events) { ui.route(b.scene(), {1280, 720}, events); }

    UiSceneBuilder b;
    UiSystem ui;
    // These four point at components in b's scene, and are set by the constructor before any test
    // body runs.
    Calls* calls;
    PointerLog* padLog;
    PointerLog* otherLog;
    Button* button;
    // Window centre (640, 360) plus each element's position, at scale 1.
    const vec2 padCentre{340, 360}, otherCentre{940, 360}, okCentre{640, 160}, underCentre{640, 560};
};

// The pad spans 240 to 440 across. The first move, to x = 360, is still over it, and the second,
// to x = 940, is over Other, yet both go to the pad.
TEST_F(RoutingTest, PressDragReleaseGoToThePressedElement) {
    send({at(Kind::Down, padCentre)});
    // Two moves in one batch must arrive as two events, not merged into the last.
    send({at(Kind::Move, padCentre + vec2(20, 0)), at(Kind::Move, otherCentre)});
    send({at(Kind::Up, otherCentre)});
    ASSERT_EQ(padLog->events.size(), 4u);
    EXPECT_EQ(padLog->events[0].kind, Kind::Down);
    EXPECT_TRUE(padLog->events[0].overPressedElement);
    EXPECT_EQ(padLog->events[1].kind, Kind::Move);
    EXPECT_TRUE(padLog->events[1].overPressedElement);
    EXPECT_EQ(padLog->events[2].kind, Kind::Move);
    EXPECT_FALSE(padLog->events[2].overPressedElement) << "dragged off the pad";
    EXPECT_EQ(padLog->events[3].kind, Kind::Up);
    EXPECT_FALSE(padLog->events[3].overPressedElement);
    EXPECT_TRUE(otherLog->events.empty()) << "the element under a drag is not the one that was pressed";

    // The release ended the press although it happened off the pad, so a move and a release over
    // the pad now go unheard.
    send({at(Kind::Move, padCentre), at(Kind::Up, padCentre)});
    EXPECT_EQ(padLog->events.size(), 4u) << "after the release nothing is pressed";
}

TEST_F(RoutingTest, PressOnNothingThenReleaseOverAnElementReachesNobody) {
    // A press that hits nothing must not be taken over by an element the pointer reaches later.
    send({at(Kind::Down, {5, 5}), at(Kind::Move, padCentre), at(Kind::Up, padCentre)});
    EXPECT_TRUE(padLog->events.empty());
}

TEST_F(RoutingTest, ButtonCallsItsOperationsInOrder) {
    // Press and release in the same batch still make a whole click.
    send({at(Kind::Down, okCentre), at(Kind::Up, okCentre)});
    EXPECT_EQ(calls->heard, (std::vector<std::string>{"first", "say x", "second"}));
    EXPECT_FALSE(button->pressed);
}

TEST_F(RoutingTest, PressOnAButtonsCaptionPressesTheButton) {
    // The point (650, 165) is inside both Caption and its parent Ok. Caption has no part that
    // takes the pointer, so the press belongs to the button.
    send({at(Kind::Down, okCentre + vec2(10, 5))});
    EXPECT_TRUE(button->pressed);
    send({at(Kind::Up, okCentre + vec2(10, 5))});
    EXPECT_EQ(calls->heard.size(), 3u);
}

TEST_F(RoutingTest, ReleaseOutsideTheButtonDoesNotClick) {
    // The pad gets nothing either: a release goes to the pressed element, not to the one under the
    // pointer.
    send({at(Kind::Down, okCentre), at(Kind::Move, padCentre), at(Kind::Up, padCentre)});
    EXPECT_TRUE(calls->heard.empty());
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(padLog->events.empty());

    // Leaving the button does not cancel the press. Only where the release lands decides.
    send({at(Kind::Down, okCentre), at(Kind::Move, padCentre), at(Kind::Move, okCentre), at(Kind::Up, okCentre)});
    EXPECT_EQ(calls->heard.size(), 3u) << "dragged out and back in: released over it, so it clicks";
}

// A button can go out of sight in two ways, through its panel's enabled flag or its own object's
// active flag. Both are changed between press and release, and neither may click.
TEST_F(RoutingTest, ButtonHiddenWhilePressedDoesNotClick) {
    send({at(Kind::Down, okCentre)});
    b.scene().find("Canvas")->findComponent<Panel>()->enabled = false;  // its panel closes under the finger
    send({at(Kind::Up, okCentre)});
    EXPECT_TRUE(calls->heard.empty());

    // The panel must be back on before the second press, or that press would not land and the
    // check would prove nothing.
    b.scene().find("Canvas")->findComponent<Panel>()->enabled = true;
    send({at(Kind::Down, okCentre)});
    b.scene().find("Ok")->setActive(false);
    send({at(Kind::Up, okCentre)});
    EXPECT_TRUE(calls->heard.empty());
}

TEST_F(RoutingTest, NonInteractableButtonDoesNotClick) {
    // Changed after the scene has started, so the flag has to count at the time of the click.
    button->pressable = false;
    send({at(Kind::Down, okCentre), at(Kind::Up, okCentre)});
    EXPECT_TRUE(calls->heard.empty());
}

TEST_F(RoutingTest, ACoveredButtonIsNotPressed) {
    send({at(Kind::Down, underCentre), at(Kind::Up, underCentre)});
    EXPECT_TRUE(calls->heard.empty()) << "the higher panel's image takes the press";
    // The same press reaches the button once the cover's panel is off, so it was the cover that
    // held it back.
    b.scene().find("Top")->findComponent<Panel>()->enabled = false;
    send({at(Kind::Down, underCentre), at(Kind::Up, underCentre)});
    EXPECT_EQ(calls->heard, std::vector<std::string>{"say under"});
}

TEST_F(RoutingTest, DisabledListenerHearsNothing) {
    // Switches off only the log. The pad and its image stay as they were.
    padLog->enabled = false;
    send({at(Kind::Down, padCentre), at(Kind::Up, padCentre)});
    EXPECT_TRUE(padLog->events.empty());
}
}  // namespace
}  // namespace tarla
