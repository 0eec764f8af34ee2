/*
 * Draws through the UI batch and the immediate texture calls into small render targets, then reads
 * pixels back to check placement, blending, batching, fitting, text and screenshots. The fixture
 * binds an 8 x 8 target cleared to opaque black before each test; tests that need another size or
 * the screen bind their own. Batched quads are flushed before pixels or draw counts are read.
 */
#include <cstdio>
#include <filesystem>
#include <stb_image.h>
#include "GlesTest.h"
#include "shared/render/Font.h"
#include "shared/render/Draw.h"
#include "shared/render/Rect.h"
#include "shared/render/Texture2D.h"
#include "shared/render/TextureRegion.h"
#include "shared/render/UiBatch.h"
#include "Collect.h"

namespace tarla::test {
namespace {
// GUI coordinates put y = 0 at the top: in a bottom-up read-back row `h - 1 - y`.
class UiTest : public GlesTest {
protected:
    // The base fixture goes first, because the render target and the Draw calls need a working
    // renderer.
    void SetUp() override {
        GlesTest::SetUp();
        target = std::make_unique<RenderTexture>(8, 8, 0);
        Draw::setTarget(target.get());
        Draw::clear(false, true, vec4(0, 0, 0, 1));
    }
    // The flip is fixed to a height of 8: gui(0, 0) reads row 7. Targets of another size need
    // their own flip.
    vec4 gui(int x, int y) { return pixel(*target, x, 7 - y); }
    std::unique_ptr<Texture2D> twoColours() {
        auto t = std::make_unique<Texture2D>(2, 1, TextureFormat::RGBA8);
        const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
        t->setPixels(std::span<const uint8_t>(px, 8));
        // With linear filtering the two texels would blend when stretched over eight pixels, and
        // the tests expect pure red and blue.
        t->filtering = Filtering::Nearest;
        return t;
    }
    std::unique_ptr<RenderTexture> target;
};

TEST_F(UiTest, QuadsLandAtTheirGuiRectangles) {
    UiBatch batch;
    batch.drawRect(Rect{0, 0, 2, 1}, vec4(1, 0, 0, 1));
    batch.drawRect(Rect{6, 6, 2, 2}, vec4(0, 1, 0, 0.5f));
    batch.flush();
    EXPECT_TRUE(near(gui(0, 0), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(gui(1, 0), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(gui(0, 1), vec4(0, 0, 0, 1)));
    // Green is 1 * 0.5 over black, so 0.5. The expected alpha of 1 rules out weighting the source
    // alpha by itself, which would give 0.5 * 0.5 + 0.5 = 0.75.
    EXPECT_TRUE(near(gui(7, 7), vec4(0, 0.5f, 0, 1.0f), 2.0f / 255)) << "alpha blended";
    EXPECT_EQ(batch.quadCount(), 0) << "flush empties the batch";
}

TEST_F(UiTest, OneDrawPerRunOfTheSameTexture) {
    auto tex = twoColours();
    UiBatch batch;
    for (int i = 0; i < 3; ++i) batch.drawTexture(Rect{float(i), 0, 1, 1}, *tex);
    batch.flush();
    EXPECT_EQ(batch.drawCallsOfLastFlush(), 1);
    // The plain rectangle splits the run, so texture, colour, texture makes three draws. Joining
    // the first and third would change the paint order where quads overlap. The count covers the
    // last flush alone, hence 3 and not 4.
    batch.drawTexture(Rect{0, 0, 1, 1}, *tex);
    batch.drawRect(Rect{1, 0, 1, 1}, vec4(1));
    batch.drawTexture(Rect{2, 0, 1, 1}, *tex);
    batch.flush();
    EXPECT_EQ(batch.drawCallsOfLastFlush(), 3);
}

TEST_F(UiTest, RegionOfAnAtlasShowsThatPart) {
    auto tex = twoColours();
    // The region is x, y, width and height in texels: one texel at x = 1, the blue one, which then
    // fills the whole target.
    TextureRegion right(*tex, vec4(1, 0, 1, 1));
    UiBatch batch;
    batch.drawRegion(Rect{0, 0, 8, 8}, right);
    batch.flush();
    EXPECT_TRUE(near(gui(0, 0), vec4(0, 0, 1, 1)));
    EXPECT_TRUE(near(gui(7, 7), vec4(0, 0, 1, 1)));
}

TEST_F(UiTest, DrawTextureScaleToFitLeavesBandsAndKeepsOrientation) {
    auto tex = twoColours();  // aspect 2: fits the square as an 8 x 4 band in the middle
    Draw::screenTexture(Rect{0, 0, 8, 8}, *tex, ImageFit::Contain, false);
    // The band is 8 / 2 = 4 rows high and centred, so it covers rows 2 to 5; rows 0 and 7 keep the
    // clear colour.
    EXPECT_TRUE(near(gui(0, 0), vec4(0, 0, 0, 1)));
    EXPECT_TRUE(near(gui(0, 3), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(gui(7, 4), vec4(0, 0, 1, 1)));
    EXPECT_TRUE(near(gui(7, 7), vec4(0, 0, 0, 1)));
}

TEST_F(UiTest, DrawTextureWithAMaterialBindsTheTexture) {
    auto tex = twoColours();
    DataError error;
    Material* ui = collect(gameAssets().material("materials/ui_image.json"), error);
    ASSERT_NE(ui, nullptr) << error.text();
    // The tint is set on a copy, since the loaded material belongs to the game assets.
    Material tinted = *ui;
    tinted.setColor("_Color", vec4(0.5f, 1, 1, 1));
    Draw::screenTexture(Rect{0, 0, 8, 8}, *tex, &tinted);
    // Red is halved by the tint while blue is multiplied by 1, so the two pixels show that both
    // texture and colour reach the shader.
    EXPECT_TRUE(near(gui(0, 5), vec4(0.5f, 0, 0, 1)));
    EXPECT_TRUE(near(gui(7, 5), vec4(0, 0, 1, 1)));
}

TEST_F(UiTest, TextDrawsInsideItsMeasuredBox) {
    DataError error;
    Font* font = collect(gameAssets().font("fonts/DejaVuSans.ttf"), error);
    ASSERT_NE(font, nullptr) << error.text();
    EXPECT_NE(font->glyph(U'ğ'), font->glyph(U'?')) << "Turkish letters are baked";
    // The word is more than 10 pixels wide and would not fit the fixture's 8 x 8 target.
    RenderTexture page(64, 32, 0);
    Draw::setTarget(&page);
    Draw::clear(false, true, vec4(0, 0, 0, 1));
    vec2 size = font->measure("Kar", 16.0f);
    EXPECT_GT(size.x, 10.0f);
    UiBatch batch;
    vec2 pen = batch.drawText(*font, "Kar", vec2(4, 4), 16.0f, vec4(1));
    // Drawing must advance the pen by exactly the width that measuring reports, or layout built on
    // measure would drift from the text.
    EXPECT_NEAR(pen.x - 4.0f, size.x, 0.01f);
    batch.flush();
    auto px = pixels(page);
    int inside = 0, outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows are flipped as 31 - y for this 32-row page, and the 0.2 threshold ignores faint
            // antialiased edges.
            bool lit = px[static_cast<size_t>((31 - y) * 64 + x)].r > 0.2f;
            // The text starts at 4, so the box is its measured size widened by one pixel on every
            // side.
            bool inBox = x >= 3 && x <= 5 + size.x && y >= 3 && y <= 5 + size.y;
            (inBox ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiTest, ScreenshotIsWrittenTopRowFirst) {
    // A float target keeps the red value of 2, which leaves the clamping to the screenshot code.
    RenderTexture shot(4, 2, 0, TextureFormat::RGBA32F);
    Draw::setTarget(&shot);
    Draw::clear(false, true, vec4(0, 0, 1, 1));
    UiBatch batch;
    batch.drawRect(Rect{0, 0, 4, 1}, vec4(2, 0, 0, 1));  // the top row, brighter than 1: clamped
    batch.flush();
    std::string file = (std::filesystem::temp_directory_path() / "tarla_gles_shot.png").string();
    Checked written = renderer->screenshot(file, &shot);
    ASSERT_TRUE(written) << written.error().text();
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(png[0], 255);      // first pixel of the file: top-left, red
    EXPECT_EQ(png[2], 0);
    // Four pixels of four channels make a row of 16 bytes, and + 2 picks blue.
    EXPECT_EQ(png[4 * 4 + 2], 255);  // second row: blue
    stbi_image_free(png);
    // Loaded back as a texture it keeps its orientation: v = 1 is the top.
    gles::AssetCache temp(std::filesystem::temp_directory_path().string(), renderer->device());
    Texture* loaded = temp.texture("tarla_gles_shot.png").valueOr(nullptr);
    ASSERT_NE(loaded, nullptr);
    RenderTexture back(4, 2, 0);
    Draw::blit(*loaded, &back);
    // The read-back is bottom-up, so row 1 is the upper row of the two.
    EXPECT_TRUE(near(pixel(back, 0, 1), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(pixel(back, 0, 0), vec4(0, 0, 1, 1)));
    std::remove(file.c_str());
}

TEST_F(UiTest, ScreenIsTheHeadlessFrameWhenThereIsNoWindow) {
    // A null target selects the screen, which here is a 32 x 32 offscreen frame. GUI row 0 is
    // therefore read at row 31.
    Draw::setTarget(nullptr);
    Draw::clear(true, true, vec4(0, 1, 0, 1));
    UiBatch batch;
    batch.drawRect(Rect{0, 0, 1, 1}, vec4(1, 0, 0, 1));
    batch.flush();
    ASSERT_NE(renderer->device().screenFrame(), nullptr);
    EXPECT_EQ(renderer->screenSize(), ivec2(32, 32));
    const RenderTexture& screen = *renderer->device().screenFrame();
    EXPECT_TRUE(near(pixel(screen, 0, 31), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(pixel(screen, 1, 31), vec4(0, 1, 0, 1)));
}
}  // namespace
}  // namespace tarla::test
