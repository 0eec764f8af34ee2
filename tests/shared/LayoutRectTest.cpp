// Where a UI element sits in its parent: anchors, pivot, position, size, stretching.
#include <gtest/gtest.h>
#include <ostream>
#include "shared/ui/UiRect.h"

namespace tarla {
namespace {
// Each case fills a UiRect, lays it out in a parent 1000 wide and 500 high, and compares the
// resulting box edge by edge. Expected boxes are written relative to the parent's lower left
// corner, and the test adds the parent's origin itself. The comparison is exact, so new cases
// should use numbers that floats hold without rounding.
struct Placement {
    const char* name;
    vec2 anchorFrom, anchorTo, pivot, position, size;
    ScreenBox expected;
};
// How the case shows in test names.
void PrintTo(const Placement& v, std::ostream* os) { *os << v.name; }

class LayoutRectTest : public ::testing::TestWithParam<Placement> {};

TEST_P(LayoutRectTest, InA1000By500Parent) {
    const Placement& p = GetParam();
    UiRect r;
    r.anchorFrom = p.anchorFrom;
    r.anchorTo = p.anchorTo;
    r.pivot = p.pivot;
    r.position = p.position;
    r.size = p.size;
    // The second origin catches a layout that forgets the parent's own offset, which a parent at
    // (0, 0) would hide.
    for (vec2 origin : {vec2(0, 0), vec2(100, 40)}) {
        const ScreenBox got = layoutRect(r, ScreenBox{origin, origin + vec2(1000, 500)});
        EXPECT_EQ(got.min, p.expected.min + origin) << "parent at " << origin.x << ", " << origin.y;
        EXPECT_EQ(got.max, p.expected.max + origin) << "parent at " << origin.x << ", " << origin.y;
    }
}

const vec2 centre{0.5f, 0.5f};
// The size is added to the span between the anchors: StretchInset is 1000 - 20 = 980 wide, centred
// from 10 to 990. With both anchors in one point the span is 0 and size is the whole box. The
// pivot is the point of the box put on the anchor: pivot (1, 0) at (500, 250) gives x from 400 to
// 500 and y from 250 to 300.
INSTANTIATE_TEST_SUITE_P(
    Placements, LayoutRectTest,
    ::testing::Values(
        Placement{"Centred", centre, centre, centre, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
        Placement{"CentredMoved", centre, centre, centre, {-160, 40}, {100, 50}, {{290, 265}, {390, 315}}},
        Placement{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        Placement{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{890, 440}, {990, 490}}},
        Placement{"TopCentreHangingDown", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {800, 80}, {{100, 408}, {900, 488}}},
        Placement{"PivotMovesTheBoxNotTheAnchor", centre, centre, {1, 0}, {0, 0}, {100, 50}, {{400, 250}, {500, 300}}},
        Placement{"FullStretch", {0, 0}, {1, 1}, centre, {0, 0}, {0, 0}, {{0, 0}, {1000, 500}}},
        Placement{"StretchInset", {0, 0}, {1, 1}, centre, {0, 0}, {-20, -40}, {{10, 20}, {990, 480}}},
        Placement{"StretchWidthOnly", {0, 0.5f}, {1, 0.5f}, centre, {0, 0}, {-20, 40}, {{10, 230}, {990, 270}}},
        Placement{"StretchRightHalf", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {{500, 0}, {1000, 500}}}),
    [](const auto& info) { return info.param.name; });

// Both ends count as inside, so two boxes that share an edge both contain the points on it.
TEST(ScreenBox, ContainsItsEdges) {
    const ScreenBox r{{10, 20}, {30, 40}};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({30, 40}));
    EXPECT_FALSE(r.contains({9.9f, 30}));
    EXPECT_FALSE(r.contains({20, 40.1f}));
    EXPECT_EQ(r.center(), vec2(20, 30));
    EXPECT_EQ(r.size(), vec2(20, 20));
}
}  // namespace
}  // namespace tarla
