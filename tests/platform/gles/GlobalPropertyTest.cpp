/*
 * Checks where a shader uniform gets its value when materials and globals can both supply it. Each
 * test sets globals, material values or both, draws a full quad through the fixture and compares
 * one pixel with the sum the shader computes. The tests pin down the order: a material's own value
 * first, then the declared default for declared properties, and globals only for names the asset
 * does not declare.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/Draw.h"
#include "shared/render/Texture2D.h"

namespace tarla::test {
namespace {
// shaders/globals.json: fragColor = _SceneTint * _SceneScale + _Own + _SceneTex(0.5, 0.5), where
// only _Own is declared by the asset (default (0, 0, 0.25, 0)).
class GlobalPropertyTest : public GlesTest {
protected:
    // The shader gives the same colour everywhere, so one pixel is enough. The target is local and
    // is unset before it goes.
    vec4 draw(const Material& m) {
        RenderTexture target(2, 2, 0, TextureFormat::RGBA32F);
        Draw::setTarget(&target);
        Draw::clear(false, true, vec4(0.0f));
        Draw::setView(unitView());
        Mesh quad = rectMesh(vec2(0), vec2(1));
        Draw::meshNow(quad, mat4(1.0f), m);
        Draw::setTarget(nullptr);
        return pixel(target, 0, 0);
    }
};

TEST_F(GlobalPropertyTest, GlobalValuesReachShadersThatDeclareTheUniform) {
    Material m(shader("shaders/globals.json"));
    EXPECT_EQ(draw(m), vec4(0, 0, 0.25f, 0)) << "unset globals read as zero, black";
    Shader::setGlobalVector("_SceneTint", vec4(1, 2, 3, 4));
    Shader::setGlobalFloat("_SceneScale", 0.5f);
    Texture2D grey(1, 1, TextureFormat::RGBA32F);
    const float g[4] = {0, 0, 0, 10};
    grey.setPixels(std::span<const float>(g, 4));
    Shader::setGlobalTexture("_SceneTex", &grey);
    // (1, 2, 3, 4) * 0.5 = (0.5, 1, 1.5, 2), plus 0.25 from _Own in the third channel and 10 from
    // the texture in the fourth.
    EXPECT_EQ(draw(m), vec4(0.5f, 1.0f, 1.75f, 12.0f));
    ASSERT_NE(Shader::global("_SceneScale"), nullptr);
    EXPECT_EQ(Shader::global("_SceneScale")->floatValue(), 0.5f);
}

TEST_F(GlobalPropertyTest, DeclaredPropertiesBelongToTheMaterial) {
    Material m(shader("shaders/globals.json"));
    Shader::setGlobalVector("_Own", vec4(100.0f));
    EXPECT_EQ(draw(m), vec4(0, 0, 0.25f, 0)) << "the declared default, not the global";
    m.setVector("_Own", vec4(1, 0, 0, 0));
    EXPECT_EQ(draw(m), vec4(1, 0, 0, 0));
}

TEST_F(GlobalPropertyTest, AMaterialValueBeatsTheGlobalOfTheSameName) {
    Material m(shader("shaders/globals.json"));
    Shader::setGlobalVector("_SceneTint", vec4(1.0f));
    Shader::setGlobalFloat("_SceneScale", 1.0f);
    // Overrides the tint only; the scale still comes from the global. (0, 2, 0, 0) * 1 plus the
    // default 0.25 gives the expected colour.
    m.setVector("_SceneTint", vec4(0, 2, 0, 0));
    EXPECT_EQ(draw(m), vec4(0, 2, 0.25f, 0));
}

TEST_F(GlobalPropertyTest, AGlobalTextureThatIsDestroyedReadsAsBlack) {
    Material m(shader("shaders/globals.json"));
    {
        // Lives only in this block while its global stays set, so the last draw must notice that
        // the texture is gone. White adds 1 to each channel until then.
        Texture2D white(1, 1, TextureFormat::RGBA8);
        const uint8_t w[4] = {255, 255, 255, 255};
        white.setPixels(std::span<const uint8_t>(w, 4));
        Shader::setGlobalTexture("_SceneTex", &white);
        EXPECT_EQ(draw(m), vec4(1, 1, 1.25f, 1));
    }
    EXPECT_EQ(draw(m), vec4(0, 0, 0.25f, 0));
}
}  // namespace
}  // namespace tarla::test
