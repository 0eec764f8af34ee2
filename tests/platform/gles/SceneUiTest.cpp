// The scene's UI drawn by the render hook over the cameras: images, buttons, sprites, turned
// elements, text and panels (tests/platform/gles/assets/scenes/ui.json, 1 reference pixel = 1 pixel).
#include "SceneTest.h"
#include "shared/ui/Button.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Text.h"

namespace tarla::test {
namespace {
const vec4 black(0, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1), white(1.0f);

class SceneUiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        load("ui");
    }
};

TEST_F(SceneUiTest, ImagesShowTheirColourOrSpriteOverTheirRectangle) {
    frame();
    EXPECT_TRUE(near(screen(8, 24), green)) << "Play: a plain image of its colour";
    EXPECT_TRUE(near(screen(5, 21), green)) << "inside its corner";
    EXPECT_TRUE(near(screen(13, 24), black)) << "just outside it";
    EXPECT_TRUE(near(screen(24, 24), blue)) << "Icon: its sprite";
}

TEST_F(SceneUiTest, AHeldButtonLooksDarkerAndAnUnusableOneGreyedOut) {
    Button& play = component<Button>("Canvas/Play");
    play.pressed = true;
    frame();
    EXPECT_TRUE(near(screen(8, 24), vec4(0, 0.72f, 0, 1)));
    play.pressed = false;
    play.pressable = false;
    frame();
    EXPECT_TRUE(near(screen(8, 24), vec4(0, 0.48f, 0, 1), 2.0f / 255.0f)) << "0.6 of its colour at 0.8 opacity";
}

TEST_F(SceneUiTest, AnElementTurnsCounterClockwiseByItsLocalZAngle) {
    // The 12 x 2 bar at (8, 8), yellow on the left and blue on the right, turned a quarter
    // counter-clockwise: it stands upright with its right end at the top.
    frame();
    EXPECT_TRUE(near(screen(8, 13), blue));
    EXPECT_TRUE(near(screen(8, 3), yellow));
    EXPECT_TRUE(near(screen(13, 8), black));
    object("Canvas/Bar").transform().setLocalEulerAngles(vec3(0.0f));
    frame();
    EXPECT_TRUE(near(screen(8, 13), black));
    EXPECT_TRUE(near(screen(13, 8), blue));
    EXPECT_TRUE(near(screen(3, 8), yellow));
}

TEST_F(SceneUiTest, PanelsDrawInSortOrderAndHiddenOnesNotAtAll) {
    frame();
    EXPECT_TRUE(near(screen(0, 0), black)) << "the overlay panel is disabled";
    component<Panel>("Overlay").enabled = true;
    frame();
    EXPECT_TRUE(near(screen(8, 24), white)) << "a higher sortOrder covers the canvas";
    component<Panel>("Overlay").sortOrder = -1;
    frame();
    EXPECT_TRUE(near(screen(8, 24), green)) << "and a lower one lies under it";
}

TEST_F(SceneUiTest, TextIsDrawnCentredInItsRectangle) {
    frame();
    // The Label's rectangle is 14 x 12 around (24, 8): x 17..31, y 2..14.
    ivec2 low(size), high(-1);
    for (int y = 0; y < size / 2; ++y)
        for (int x = size / 2; x < size; ++x)
            if (screen(x, y).r > 0.5f) {
                low = glm::min(low, ivec2(x, y));
                high = glm::max(high, ivec2(x, y));
            }
    ASSERT_GE(high.x, 0) << "no text drawn";
    EXPECT_GE(low.x, 17);
    EXPECT_LE(high.x, 31);
    EXPECT_GE(low.y, 2);
    EXPECT_LE(high.y, 14);
    const vec2 middle = vec2(low + high) * 0.5f;
    EXPECT_NEAR(middle.x, 24.0f, 1.5f);
    EXPECT_NEAR(middle.y, 8.0f, 1.5f);
    EXPECT_GT(high.y - low.y, 5) << "a digit 12 pixels high";
}
// The note that saving goes on: a dark band with white text over everything in the bottom-left
// corner, on every frame until it is cleared.
TEST_F(SceneUiTest, TheSavingNoteLiesOverTheCornerUntilCleared) {
    // What in the band differs from the scene drawn without the note.
    const auto bandPixels = [&] {
        std::vector<vec4> pixels;
        for (int y = 5; y < 24; ++y)
            for (int x = 5; x < size; ++x) pixels.push_back(screen(x, y));
        return pixels;
    };
    frame();
    ASSERT_TRUE(near(screen(5, 21), green));
    const std::vector<vec4> without = bandPixels();
    const auto whiteInBand = [&] {
        const std::vector<vec4> now = bandPixels();
        for (size_t i = 0; i < now.size(); ++i)
            if (near(now[i], white, 0.2f) && !near(without[i], white, 0.2f)) return true;
        return false;
    };

    hook->showNote("Kaydediliyor...");
    frame();
    const vec4 shaded = screen(5, 21);
    EXPECT_LT(shaded.g, 0.5f) << "the Play image lies under the band";
    EXPECT_TRUE(near(screen(1, 1), black)) << "a margin to the screen's edge";
    EXPECT_TRUE(whiteInBand()) << "the note's text";
    frame();
    EXPECT_TRUE(near(screen(5, 21), shaded)) << "on the next frame too";

    hook->showNote("");
    frame();
    EXPECT_TRUE(near(screen(5, 21), green));
    EXPECT_FALSE(whiteInBand());
}

TEST_F(SceneUiTest, AnOutlinedTextIsRingedWithItsOutlineColour) {
    // The white "8" on black: where the letter is, and where a ring round it would be.
    auto count = [&](auto test) {
        int n = 0;
        for (int y = 0; y < size / 2; ++y)
            for (int x = size / 2; x < size; ++x) n += test(screen(x, y)) ? 1 : 0;
        return n;
    };
    auto isBlue = [](vec4 c) { return c.b > 0.5f && c.r < 0.3f; };
    auto isWhite = [](vec4 c) { return c.r > 0.7f && c.b > 0.7f; };
    frame();
    const int letter = count(isWhite);
    ASSERT_GT(letter, 5);
    EXPECT_EQ(count(isBlue), 0);
    component<Text>("Canvas/Label").outline = Color(0, 0, 1, 1);
    frame();
    EXPECT_GT(count(isBlue), letter / 2) << "a ring round every stroke";
    EXPECT_GT(count(isWhite), letter / 2) << "the letter stays on top of its ring";
    // Every blue pixel touches the letter or the ring's other pixels, within the ring's width.
    for (int y = 1; y < size / 2 - 1; ++y)
        for (int x = size / 2 + 1; x < size - 1; ++x) {
            if (!isBlue(screen(x, y))) continue;
            bool nearLetter = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) nearLetter |= screen(x + dx, y + dy).r > 0.3f;
            EXPECT_TRUE(nearLetter) << x << ", " << y;
        }
}
}  // namespace
}  // namespace tarla::test
