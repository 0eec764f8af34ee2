#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include "platform/gles/Gl.h"
#include "platform/gles/Renderer.h"
#include "platform/window/SdlGlWindow.h"
#include "shared/render/Draw.h"
#include "shared/render/Rect.h"
#include "shared/render/UiBatch.h"

namespace tarla::test {
namespace {
// The game's window context, 16x8, on SDL's offscreen driver so it runs without a display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // SDL's offscreen GL path leaks 128 bytes (and what hangs off them) inside SDL and the
        // driver: a window made and dropped with nothing else shows it. The headless context does not.
        GTEST_SKIP() << "SDL's offscreen GL context leaks inside SDL under LeakSanitizer";
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window::SdlGlWindow::Options options;
        options.width = 16;
        options.height = 8;
        options.vsync = false;
        win = window::SdlGlWindow::create(options, error);
        if (!win) GTEST_SKIP() << "no SDL GL window here: " << error;
    }
    std::string error;
    std::unique_ptr<window::SdlGlWindow> win;
};

// The screen is the window's own framebuffer here, not a headless frame.
TEST_F(WindowTest, RendererDrawsIntoTheWindowFramebuffer) {
    auto renderer = gles::Renderer::create(*win, gles::Renderer::Options{TARLA_GLES_TEST_ASSETS, {}}, error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->device().screenFrame(), nullptr);
    EXPECT_EQ(renderer->screenSize(), ivec2(16, 8));
    renderer->beginFrame(0.0f);
    Draw::clear(true, true, vec4(0, 0, 1, 1));
    UiBatch batch;
    batch.drawRect(Rect{0, 0, 1, 1}, vec4(1, 0, 0, 1));
    batch.flush();
    std::vector<uint8_t> px;
    ivec2 size;
    ASSERT_TRUE(renderer->device().readScreen(px, size));
    ASSERT_EQ(px.size(), 16u * 8u * 4u);
    EXPECT_EQ(px[(7 * 16) * 4 + 0], 255) << "GUI top-left is the window's top-left";
    EXPECT_EQ(px[0 + 2], 255) << "bottom-left stays the clear colour";
    renderer->endFrame();
    EXPECT_TRUE(renderer->glErrors().empty());
}

// With the frame kept, the screen is a texture the size of the window: it can be read after the
// frame has been shown (screenshots), and showing it copies it into the window.
TEST_F(WindowTest, KeptFrameIsShownInTheWindowAndStaysReadable) {
    gles::Renderer::Options rendererOptions{TARLA_GLES_TEST_ASSETS, {}};
    rendererOptions.keepWindowFrame = true;
    auto renderer = gles::Renderer::create(*win, rendererOptions, error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_NE(renderer->device().screenFrame(), nullptr);
    EXPECT_EQ(renderer->screenSize(), ivec2(16, 8));
    renderer->beginFrame(0.0f);
    Draw::clear(true, true, vec4(0, 1, 0, 1));
    renderer->endFrame();
    std::vector<uint8_t> px;
    ivec2 size;
    ASSERT_TRUE(renderer->device().readScreen(px, size));
    EXPECT_EQ(size, ivec2(16, 8));
    EXPECT_EQ(px[1], 255) << "the frame still holds what was drawn";
    // The window's own buffer is undefined after the swap: copy the frame in again and read it.
    uint8_t shown[4] = {0, 0, 0, 0};
    renderer->device().presentWindowFrame();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, shown);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(shown[1], 255) << "showing the frame copies it into the window";
    EXPECT_TRUE(renderer->glErrors().empty());
}
}  // namespace
}  // namespace tarla::test
