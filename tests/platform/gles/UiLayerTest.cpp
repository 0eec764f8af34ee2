// The order of the screen's layers: the cameras, then what the immediate-mode GUI pass draws
// (the minimap), then the UI panels by sortOrder, so a shown panel's shade covers the minimap.
#include "SceneTest.h"
#include "shared/render/Draw.h"
#include "shared/render/Rect.h"
#include "shared/render/RenderTexture.h"
#include "shared/ui/Panel.h"

namespace tarla::test {
namespace {
// Draws its texture over the left half of the screen, the way the minimap is drawn.
class GuiSquare : public Component {
public:
    RenderTexture* texture = nullptr;
    void gui() { Draw::screenTexture(Rect{0, 0, 16, 32}, *texture); }
    static void describe(Describe<GuiSquare>& d) { d.field("texture", &GuiSquare::texture).required(); }
};

const vec4 black(0, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1.0f);

class UiLayerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        engine->registry().add<GuiSquare>("GuiSquare");
        load("layers");
    }
};

TEST_F(UiLayerTest, PanelsLieOverTheGuiPassAndAShadeOverEverything) {
    frame();
    EXPECT_TRUE(near(screen(4, 4), blue)) << "the GUI pass draws over the cameras";
    EXPECT_TRUE(near(screen(28, 28), green)) << "the canvas";
    EXPECT_TRUE(near(screen(28, 4), black)) << "nothing there";
    // A panel that reaches over the GUI pass's square covers it.
    object("Canvas/Corner").findComponent<UiRect>()->position = vec2(-20, -8);
    frame();
    EXPECT_TRUE(near(screen(14, 28), green)) << "the panel is over the GUI pass, not under it";
    component<Panel>("Shade").enabled = true;
    frame();
    for (ivec2 p : {ivec2(4, 4), ivec2(14, 28), ivec2(28, 4), ivec2(28, 28)})
        EXPECT_TRUE(near(screen(p), white)) << "the shade covers the GUI pass and the panel at " << p.x << "," << p.y;
}
}  // namespace
}  // namespace tarla::test
