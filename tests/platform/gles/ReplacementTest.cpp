/*
 * Tests drawing a list with a replacement shader, where the value of a tag on each object's own
 * shader picks the pass that draws it. SetUp() fills one DrawList with three tagged or untagged
 * quads, and render() draws it with or without a Replacement into a fresh target. A null
 * replacement means that each object uses its own material. The last test checks the tag lookups
 * directly on the shaders, without drawing.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/DrawList.h"
#include "shared/render/Draw.h"

namespace tarla::test {
namespace {
// Three quads side by side: one whose shader has TerrainEffect = Wheel, one with TerrainEffect =
// Rock (in its pass's tags), one without the tag.
class ReplacementTest : public GlesTest {
protected:
    void SetUp() override {
        // The base fixture must be set up first, because the shaders are loaded through it.
        GlesTest::SetUp();
        wheel = std::make_unique<Material>(shader("shaders/tag_a.json"));
        rock = std::make_unique<Material>(shader("shaders/tag_b.json"));
        plain = std::make_unique<Material>(shader("shaders/solid.json"));
        plain->setColor("_Color", vec4(1, 1, 0, 1));
        // The vector is filled completely before the list is given any quad, since push_back may
        // move the meshes it already holds. Each quad covers two of the target's six columns, so
        // pixels 0, 2 and 4 sample one quad each.
        for (int i = 0; i < 3; ++i) quads.push_back(rectMesh(vec2(i / 3.0f, 0), vec2((i + 1) / 3.0f, 1)));
        list.add(quads[0], 0, *wheel, mat4(1.0f));
        list.add(quads[1], 0, *rock, mat4(1.0f));
        list.add(quads[2], 0, *plain, mat4(1.0f));
    }
    std::vector<vec4> render(const Replacement* replacement) {
        RenderTexture target(6, 2, 16);
        Draw::setTarget(&target);
        Draw::clear(true, true, vec4(0, 0, 0, 1));
        Draw::setView(unitView());
        Draw::items(list, replacement);
        Draw::setTarget(nullptr);
        return pixels(target);
    }
    std::unique_ptr<Material> wheel, rock, plain;
    std::vector<Mesh> quads;
    // Declared last and so destroyed first, before the quads and materials that were added to it.
    DrawList list;
};

TEST_F(ReplacementTest, WithoutReplacementEveryObjectDrawsItself) {
    auto px = render(nullptr);
    EXPECT_TRUE(near(px[0], vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(px[2], vec4(0, 0, 1, 1)));
    EXPECT_TRUE(near(px[4], vec4(1, 1, 0, 1)));
}

TEST_F(ReplacementTest, OnlyObjectsWithAMatchingTagValueAreDrawnWithThatPass) {
    Replacement replacement{&shader("shaders/replacement.json"), "TerrainEffect"};
    auto px = render(&replacement);
    EXPECT_TRUE(near(px[0], vec4(0, 1, 0, 1))) << "Wheel object drawn with the Wheel pass";
    EXPECT_TRUE(near(px[2], vec4(0, 0, 0, 1))) << "Rock: no pass of the replacement has that value";
    EXPECT_TRUE(near(px[4], vec4(0, 0, 0, 1))) << "no tag: not drawn";
}

TEST_F(ReplacementTest, ReplacementPassUsesTheObjectsMaterialValues) {
    wheel->setFloat("_UseObjectColor", 1.0f);
    wheel->setColor("_Color", vec4(0.5f, 0, 0, 0));
    Replacement replacement{&shader("shaders/replacement.json"), "TerrainEffect"};
    // Red 0.5 comes from the object's _Color and green from the replacement pass, so the pass has
    // read the material's values.
    EXPECT_TRUE(near(render(&replacement)[0], vec4(0.5f, 1, 0, 1)));
    // Values the material leaves at its shader's defaults come from its own shader.
    wheel->properties().remove(propertyId("_Color"));
    EXPECT_TRUE(near(render(&replacement)[0], vec4(1, 1, 0, 1)));
}

TEST_F(ReplacementTest, TagsAreLookedUpOnShaderAndPasses) {
    const Shader& rockShader = shader("shaders/tag_b.json");
    EXPECT_TRUE(rockShader.hasTag("TerrainEffect"));
    EXPECT_EQ(rockShader.tag("TerrainEffect"), "Rock");
    EXPECT_FALSE(rockShader.hasTag("RenderType"));
    const Shader& r = shader("shaders/replacement.json");
    // The result is the index of the matching pass, or -1 when no pass has that value.
    EXPECT_EQ(r.findPassWithTag("TerrainEffect", "Wheel"), 1);
    EXPECT_EQ(r.findPassWithTag("TerrainEffect", "Rock"), -1);
    EXPECT_EQ(shader("shaders/solid.json").tag("RenderType"), "Opaque");
}
}  // namespace
}  // namespace tarla::test
