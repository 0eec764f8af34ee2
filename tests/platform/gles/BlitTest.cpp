/*
 * Tests Draw::blit, plain and through a material, by reading pixels back. Typically a test fills
 * source and destination with different flat colours, blits, and compares the result with values
 * worked out by hand, so that an untouched texel shows. Parameterised suites repeat this over
 * formats, sizes and sample counts, and over the ways of changing a target under a scissor. Draw
 * keeps its current target and scissor between calls, so the order of the calls around each blit
 * matters.
 */
#include "GlesTest.h"
#include "shared/render/Draw.h"
#include "shared/render/Texture2D.h"

namespace tarla::test {
namespace {
class BlitTest : public GlesTest {
protected:
    // Leaves no target set, whatever was current before, so choose a target after calling it. An
    // active scissor would confine this clear as well.
    static void fill(RenderTexture& t, vec4 colour) {
        Draw::setTarget(&t);
        Draw::clear(true, true, colour);
        Draw::setTarget(nullptr);
    }
    // Stops at the first texel that is off; an empty list counts as equal.
    static bool allEqual(const std::vector<vec4>& px, vec4 v) {
        for (const vec4& p : px)
            if (!near(p, v)) return false;
        return true;
    }
};

TEST_F(BlitTest, BlitThroughAMaterialSeesTheSourceAsMainTex) {
    RenderTexture source(4, 4, 0, TextureFormat::RGBA32F), destination(4, 4, 0, TextureFormat::RGBA32F);
    fill(source, vec4(0.25f, 0.5f, 1.0f, 1.0f));
    fill(destination, vec4(9.0f));
    Material m(shader("shaders/tinted.json"));
    m.setColor("_Tint", vec4(2.0f, 1.0f, 0.5f, 1.0f));
    m.setVector("_Offset", vec4(0, 0, 0.25f, 0));
    // The expected colour is source * tint + offset: 0.25 * 2 = 0.5, 0.5 * 1 = 0.5, 1 * 0.5 + 0.25
    // = 0.75, and alpha stays 1.
    Draw::blit(source, &destination, m);
    // One quad over the whole destination: every texel is the tinted source.
    EXPECT_TRUE(allEqual(pixels(destination), vec4(0.5f, 0.5f, 0.75f, 1.0f)));
    EXPECT_EQ(m.textureProperty("_MainTex"), nullptr) << "the blit binds the source for its draw only";
}

TEST_F(BlitTest, BlitUsesTheAskedPass) {
    RenderTexture source(2, 2, 0, TextureFormat::RGBA32F), destination(2, 2, 0, TextureFormat::RGBA32F);
    fill(source, vec4(0.25f, 0.25f, 0.25f, 1.0f));
    fill(destination, vec4(1.0f));
    Material m(shader("shaders/tinted.json"));
    Draw::blit(source, &destination, m, m.shader().findPass("Add"));  // additive: dst + src * src alpha
    // The destination held 1 everywhere: 1 + 0.25 * 1 = 1.25 for each colour channel, and alpha is
    // 1 + 1 * 1 = 2.
    EXPECT_TRUE(near(pixel(destination, 1, 1), vec4(1.25f, 1.25f, 1.25f, 2.0f)));
}

TEST_F(BlitTest, BlitReadingItsOwnDestinationSeesTheOldContents) {
    // A combine pass samples the texture it renders into; the draw must see the contents from before it.
    for (int samples : {1, 2}) {
        RenderTexture source(4, 4, 0, TextureFormat::RGBA32F);
        RenderTexture state(RenderTextureDesc{4, 4, 16, TextureFormat::RGBA32F, samples, false});
        fill(source, vec4(0.5f));
        fill(state, vec4(0.1f, 0.2f, 0.3f, 1.0f));
        Material combine(shader("shaders/tinted.json"));
        // Binds the blit's own destination as a second input, which the weight of 1 below adds in
        // full.
        combine.setTexture("_Other", &state);
        combine.setFloat("_OtherWeight", 1.0f);
        Draw::blit(source, &state, combine);
        // Source plus the old state: 0.5 + 0.1 = 0.6, then 0.7 and 0.8, and alpha 0.5 + 1 = 1.5.
        // Reading texels already written would give other sums.
        EXPECT_TRUE(allEqual(pixels(state), vec4(0.6f, 0.7f, 0.8f, 1.5f))) << samples << " samples";
    }
}

// Each side is a full description, so a row can vary size, format or sample count while the
// expected colour stays the same.
struct CopyCase {
    const char* name;
    RenderTextureDesc from, to;
};
class BlitCopyTest : public BlitTest, public ::testing::WithParamInterface<CopyCase> {};

// A flat colour survives scaling and resolving whatever the filter. RGBA8 cannot hold 0.5 exactly,
// only 127/255 or 128/255, so the comparison has to go through near and not ==.
TEST_P(BlitCopyTest, PlainCopyKeepsTheColour) {
    RenderTexture source(GetParam().from), destination(GetParam().to);
    fill(source, vec4(0.5f, 0.25f, 0.75f, 1.0f));
    fill(destination, vec4(0.0f));
    Draw::blit(source, &destination);
    EXPECT_TRUE(allEqual(pixels(destination), vec4(0.5f, 0.25f, 0.75f, 1.0f)));
}
INSTANTIATE_TEST_SUITE_P(
    Formats, BlitCopyTest,
    ::testing::Values(CopyCase{"SameFormat", {4, 4, 0, TextureFormat::RGBA32F, 1}, {4, 4, 0, TextureFormat::RGBA32F, 1}},
                      CopyCase{"BytesToFloats", {4, 4, 0, TextureFormat::RGBA8, 1}, {4, 4, 0, TextureFormat::RGBA32F, 1}},
                      CopyCase{"Scaled", {2, 2, 0, TextureFormat::RGBA32F, 1}, {8, 4, 0, TextureFormat::RGBA32F, 1}},
                      CopyCase{"FromMultisampled", {4, 4, 16, TextureFormat::RGBA32F, 4}, {4, 4, 0, TextureFormat::RGBA32F, 1}},
                      CopyCase{"IntoMultisampled", {4, 4, 0, TextureFormat::RGBA32F, 1}, {4, 4, 16, TextureFormat::RGBA32F, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a scissor every way of changing a target touches only the pixels inside it; the rest,
// resolved earlier, keeps its contents (a multisampled target resolves only what was drawn).
enum class Change { Clear, Copy, MaterialBlit, SelfReadingBlit };
// Each kind of change appears in the table with 1 sample and with 4.
struct ScissorCase {
    const char* name;
    Change change;
    int samples;
};
class BlitScissorTest : public BlitTest, public ::testing::WithParamInterface<ScissorCase> {};

TEST_P(BlitScissorTest, OnlyThePixelsInsideChange) {
    const ScissorCase& c = GetParam();
    RenderTexture source(8, 8, 0, TextureFormat::RGBA32F);
    RenderTexture target(RenderTextureDesc{8, 8, 16, TextureFormat::RGBA32F, c.samples, false});
    // Both fills come before setScissor, which would otherwise limit them to the rectangle and
    // leave the rest undefined for the comparison.
    fill(source, vec4(0.5f, 0.25f, 0.75f, 1.0f));
    fill(target, vec4(0.1f, 0.2f, 0.3f, 1.0f));
    (void)pixels(target);  // resolved before the scissored change
    Material tint(shader("shaders/tinted.json"));
    // Used by the self-reading case alone, where the target's old colour is added to the source.
    tint.setTexture("_Other", &target);
    tint.setFloat("_OtherWeight", 1.0f);
    const PixelRect inside{2, 3, 3, 2};
    Draw::setScissor(inside);
    switch (c.change) {
        case Change::Clear:
            Draw::setTarget(&target);
            Draw::clear(true, true, vec4(0.5f, 0.25f, 0.75f, 1.0f));
            Draw::setTarget(nullptr);
            break;
        case Change::Copy: Draw::blit(source, &target); break;
        // A tinted material with nothing set passes the source colour through, so this case
        // expects the same result as the plain copy.
        case Change::MaterialBlit: Draw::blit(source, &target, Material(shader("shaders/tinted.json"))); break;
        case Change::SelfReadingBlit: Draw::blit(source, &target, tint); break;
    }
    // Cleared before the checks because a failing ASSERT returns at once and would skip any later
    // cleanup.
    Draw::clearScissor();
    // The self-reading case adds the old pixel: 0.5 + 0.1, 0.25 + 0.2, 0.75 + 0.3 and 1 + 1. The
    // other changes replace it.
    const vec4 changed = c.change == Change::SelfReadingBlit ? vec4(0.6f, 0.45f, 1.05f, 2.0f) : vec4(0.5f, 0.25f, 0.75f, 1.0f);
    // Rows of 8 follow one another, so pixel (3, 4) is at 4 * 8 + 3 = 35.
    const std::vector<vec4> px = pixels(target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_TRUE(near(px[size_t(y * 8 + x)], inside.contains({x, y}) ? changed : vec4(0.1f, 0.2f, 0.3f, 1.0f)))
                << x << "," << y;
    // Drawing goes on over the whole target once the scissor is cleared.
    Draw::blit(source, &target, Material(shader("shaders/tinted.json")));
    EXPECT_TRUE(allEqual(pixels(target), vec4(0.5f, 0.25f, 0.75f, 1.0f)));
}
INSTANTIATE_TEST_SUITE_P(
    Changes, BlitScissorTest,
    ::testing::Values(ScissorCase{"Clear", Change::Clear, 1}, ScissorCase{"ClearMultisampled", Change::Clear, 4},
                      ScissorCase{"Copy", Change::Copy, 1}, ScissorCase{"CopyIntoMultisampled", Change::Copy, 4},
                      ScissorCase{"MaterialBlit", Change::MaterialBlit, 1},
                      ScissorCase{"MaterialBlitMultisampled", Change::MaterialBlit, 4},
                      ScissorCase{"SelfReadingBlit", Change::SelfReadingBlit, 1},
                      ScissorCase{"SelfReadingBlitMultisampled", Change::SelfReadingBlit, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlitTest, CopiesAnImageTexture) {
    Texture2D image(2, 1, TextureFormat::RGBA8);
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    image.setPixels(std::span<const uint8_t>(px, 8));
    // The image is one red and one blue texel; nearest sampling keeps an output pixel from mixing
    // them.
    image.filtering = Filtering::Nearest;
    RenderTexture destination(2, 1, 0, TextureFormat::RGBA32F);
    Draw::blit(image, &destination);
    auto out = pixels(destination);
    EXPECT_TRUE(near(out[0], vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(out[1], vec4(0, 0, 1, 1)));
}

// a is neither source nor destination, so finding it current afterwards shows that the blit did
// not leave c as the target.
TEST_F(BlitTest, BlitLeavesTheCurrentTargetAsItWas) {
    RenderTexture a(2, 2, 0), b(2, 2, 0), c(2, 2, 0);
    Draw::setTarget(&a);
    Draw::blit(b, &c);
    EXPECT_EQ(Draw::target(), &a);
}
}  // namespace
}  // namespace tarla::test
