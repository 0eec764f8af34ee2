/*
 * Tests render targets by drawing or clearing into them and reading the pixels back: multisample
 * resolve, float range, remade storage and depth. The sampling tests share drawTriangle(), whose
 * slanted edge gives averaged pixels only with several samples, and partlyCovered(), which counts
 * them. The depth test draws two overlapping quads and runs once for each depth size.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/Draw.h"

namespace tarla::test {
namespace {
class RenderTextureTest : public GlesTest {
protected:
    // A lower-left triangle of colour (8, 0, 0, 1) over the target: its diagonal crosses pixels.
    void drawTriangle(RenderTexture& target) {
        Draw::setTarget(&target);
        Draw::clear(true, true, vec4(0.0f));
        Draw::setView(unitView());
        Material m(shader("shaders/solid.json"));
        m.setColor("_Color", vec4(8, 0, 0, 1));
        Mesh tri;
        const vec3 p[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const uint32_t idx[] = {0, 1, 2};
        tri.setVertices(p);
        tri.setTriangles(idx);
        Draw::meshNow(tri, mat4(1.0f), m);
        Draw::setTarget(nullptr);
    }
    // A pixel holds 8 where it is fully covered and 0 where it is empty. With four samples, two of
    // them covered, it resolves to 4 and is counted.
    static int partlyCovered(const std::vector<vec4>& px) {
        int n = 0;
        for (const vec4& p : px) n += p.r > 0.01f && p.r < 7.99f ? 1 : 0;
        return n;
    }
};

TEST_F(RenderTextureTest, MultisampledFloatTargetResolvesWhenRead) {
    RenderTexture msaa(RenderTextureDesc{8, 8, 16, TextureFormat::RGBA32F, 2, false});
    drawTriangle(msaa);
    EXPECT_GE(msaa.actualSamples(), 2);  // llvmpipe gives 4 when 2 are asked for
    auto px = pixels(msaa);
    EXPECT_EQ(px[0], vec4(8, 0, 0, 1));       // inside: every sample covered, floats above 1 kept
    EXPECT_EQ(px[7 * 8 + 7], vec4(0.0f));     // outside
    EXPECT_GT(partlyCovered(px), 0);          // the edge averages covered and uncovered samples

    // The same picture with one sample is the counter-check: each pixel is either in or out.
    RenderTexture single(RenderTextureDesc{8, 8, 16, TextureFormat::RGBA32F, 1, false});
    drawTriangle(single);
    EXPECT_EQ(single.actualSamples(), 1);
    EXPECT_EQ(partlyCovered(pixels(single)), 0);
}

TEST_F(RenderTextureTest, FloatTargetKeepsValuesOutsideZeroToOne) {
    RenderTexture t(4, 4, 0, TextureFormat::RGBA32F);
    Draw::setTarget(&t);
    Draw::clear(false, true, vec4(1234.5f, -1.0f, 0.125f, 3.0f));
    // Compared exactly, because each of these values has an exact binary form in a 32-bit float.
    EXPECT_EQ(pixel(t, 3, 3), vec4(1234.5f, -1.0f, 0.125f, 3.0f));
}

TEST_F(RenderTextureTest, ChangingASettingRemakesTheStorage) {
    RenderTexture t(4, 4, 0, TextureFormat::RGBA32F);
    ASSERT_TRUE(t.create());
    EXPECT_TRUE(t.isCreated());
    t.setSampleCount(2);
    // The changed setting gives up the old storage at once; the new one is made by the next use.
    EXPECT_FALSE(t.isCreated());
    // No create() call is needed here, since drawing into the target makes its storage.
    drawTriangle(t);
    EXPECT_TRUE(t.isCreated());
    EXPECT_GE(t.actualSamples(), 2);
    t.setSize(6, 2);
    EXPECT_EQ(t.width(), 6);
    // Reading after the resize yields 6 * 2 = 12 pixels, so the storage follows the new size.
    EXPECT_EQ(pixels(t).size(), 12u);
}

// With 0 bits there is no depth buffer and the quad drawn last wins, which gives blue. With 16 or
// 24 bits the nearer green one stays.
struct DepthCase {
    int depthBits;
    vec4 expected;  // a near green quad, then a far blue one drawn over it
};
// The base fixture is already a gtest Test, so only the parameter interface is mixed in.
class RenderTextureDepthTest : public RenderTextureTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(RenderTextureDepthTest, DepthBufferKeepsTheNearerSurface) {
    RenderTexture t(RenderTextureDesc{4, 4, GetParam().depthBits, TextureFormat::RGBA8, 1, false});
    Draw::setTarget(&t);
    Draw::clear(true, true, vec4(0, 0, 0, 1));
    Draw::setView(unitView());
    Material near(shader("shaders/solid.json")), far(shader("shaders/solid.json"));
    near.setColor("_Color", vec4(0, 1, 0, 1));
    far.setColor("_Color", vec4(0, 0, 1, 1));
    // In the unit view the larger z is nearer. The near quad is drawn first, so only a depth test
    // can keep it on top.
    Mesh nearQuad = rectMesh(vec2(0), vec2(1), 0.5f), farQuad = rectMesh(vec2(0), vec2(1), -0.5f);
    Draw::meshNow(nearQuad, mat4(1.0f), near);
    Draw::meshNow(farQuad, mat4(1.0f), far);
    // Qualified because the local material named near hides the comparison function.
    EXPECT_TRUE(tarla::test::near(pixel(t, 1, 1), GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Depths, RenderTextureDepthTest,
                         ::testing::Values(DepthCase{0, {0, 0, 1, 1}}, DepthCase{16, {0, 1, 0, 1}},
                                           DepthCase{24, {0, 1, 0, 1}}));
}  // namespace
}  // namespace tarla::test
