/*
 * Draws points and meshes into a small float target and checks which pixels were touched. SetUp
 * leaves the target bound, cleared to zero alpha and with a unit view, so a test only has to fill
 * buffers, set up a material and draw. Tests look at chosen pixels for the right colour and then
 * count the lit ones, which also catches anything drawn elsewhere. Buffers reach the shaders by
 * name, from the material or from a global.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Draw.h"

namespace tarla::test {
namespace {
class DrawTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        target = std::make_unique<RenderTexture>(8, 8, 0, TextureFormat::RGBA32F);
        // The target is set before the clear, which acts on the current target.
        Draw::setTarget(target.get());
        Draw::clear(false, true, vec4(0.0f));
        Draw::setView(unitView());
    }
    // The middle of a pixel in the unit view, away from its edges so that rounding cannot move a
    // point to a neighbour: centre(3, 4) is (3.5 / 8, 4.5 / 8) = (0.4375, 0.5625).
    static vec4 centre(int x, int y) { return vec4((x + 0.5f) / 8.0f, (y + 0.5f) / 8.0f, 0, 1); }
    // Counts pixels with alpha above zero, so it relies on the clear to zero alpha and on shaders
    // that write a positive one.
    int lit() {
        int n = 0;
        for (const vec4& p : pixels(*target)) n += p.a > 0 ? 1 : 0;
        return n;
    }
    std::unique_ptr<RenderTexture> target;
};

TEST_F(DrawTest, ProceduralPointsDrawThePixelsOfTheBoundBuffer) {
    const std::vector<vec4> points = {centre(0, 0), centre(7, 0), centre(3, 4), centre(7, 7), centre(5, 2)};
    GpuBuffer buffer(static_cast<int>(points.size()), 16);
    buffer.upload(points);
    Material m(shader("shaders/points.json"));
    m.setColor("_Color", vec4(0.5f, 1, 2, 1));
    m.setBuffer("pointBuffer", &buffer);
    // One point an instance and four instances; the fifth point in the buffer must stay undrawn.
    Draw::generated(m, 0, mat4(1.0f), Topology::Points, 1, 4);  // the first four points
    auto px = pixels(*target);
    for (int i = 0; i < 4; ++i) {
        // Undoes centre by truncation: 0.4375 * 8 = 3.5 gives column 3.
        int x = static_cast<int>(points[static_cast<size_t>(i)].x * 8), y = static_cast<int>(points[static_cast<size_t>(i)].y * 8);
        EXPECT_EQ(px[static_cast<size_t>(y * 8 + x)], vec4(0.5f, 1, 2, 1)) << "point " << i;
    }
    EXPECT_EQ(lit(), 4) << "nothing else, and not the fifth point";
}

TEST_F(DrawTest, ProceduralDrawNowUsesThePassSetActive) {
    const std::vector<vec4> points = {centre(2, 2)};
    GpuBuffer buffer(1, 16);
    buffer.upload(points);
    Material m(shader("shaders/points.json"));
    m.setBuffer("pointBuffer", &buffer);
    ASSERT_TRUE(m.activatePass(0));
    // Asking for a pass that does not exist fails and must leave pass 0 active for the draw below,
    // which takes no material.
    EXPECT_FALSE(m.activatePass(1));
    Draw::generatedNow(Topology::Points, 1, 1);
    EXPECT_EQ(pixel(*target, 2, 2), vec4(1.0f));
    EXPECT_EQ(lit(), 1);
}

TEST_F(DrawTest, AGlobalBufferServesMaterialsWithoutOne) {
    const std::vector<vec4> global = {centre(1, 1)}, own = {centre(6, 6)};
    GpuBuffer globalBuffer(1, 16), ownBuffer(1, 16);
    globalBuffer.upload(global);
    ownBuffer.upload(own);
    // Material a sets no buffer and falls back to this one, while b has its own, which wins. Two
    // lit pixels show that each read a different buffer.
    Shader::setGlobalBuffer("pointBuffer", &globalBuffer);
    Material a(shader("shaders/points.json")), b(shader("shaders/points.json"));
    b.setBuffer("pointBuffer", &ownBuffer);
    Draw::generated(a, 0, mat4(1.0f), Topology::Points, 1, 1);
    Draw::generated(b, 0, mat4(1.0f), Topology::Points, 1, 1);
    EXPECT_EQ(pixel(*target, 1, 1), vec4(1.0f));
    EXPECT_EQ(pixel(*target, 6, 6), vec4(1.0f));
    EXPECT_EQ(lit(), 2);
}

TEST_F(DrawTest, PointsAsQuadsDrawASquarePerPoint) {
    const std::vector<vec4> points = {vec4(0.5f, 0.5f, 0, 1)};
    GpuBuffer buffer(1, 16);
    buffer.upload(points);
    Material m(shader("shaders/quads.json"));
    // Clip space is 2 units wide, so a side of 2 * 0.5 covers half of 8 pixels. Round the middle
    // that is pixels 2 to 5, with (3, 3) inside and (1, 1) outside.
    m.setFloat("_Size", 0.5f);  // half-size in clip units: a square of half the target's side
    m.setBuffer("pointBuffer", &buffer);
    Draw::generated(m, 0, mat4(1.0f), Topology::Points, 1, 1);
    EXPECT_EQ(lit(), 4 * 4);
    EXPECT_EQ(pixel(*target, 3, 3), vec4(1.0f));
    EXPECT_EQ(pixel(*target, 1, 1), vec4(0.0f));
}

TEST_F(DrawTest, PointsAsStripsDrawASquarePerInstanceFromFourCorners) {
    // On the 8 x 8 target the points sit at 2 and 6, so the squares cover pixels 1 to 2 and 5 to 6
    // and do not overlap.
    const std::vector<vec4> points = {vec4(0.25f, 0.25f, 0, 1), vec4(0.75f, 0.75f, 0, 1)};
    GpuBuffer buffer(2, 16);
    buffer.upload(points);
    Material m(shader("shaders/strips.json"));
    m.setFloat("_Size", 0.25f);  // a 2 x 2 square round each point on the 8 x 8 target
    m.setBuffer("pointBuffer", &buffer);
    Draw::generated(m, 0, mat4(1.0f), Topology::Points, 1, 2);
    EXPECT_EQ(lit(), 2 * 2 * 2);
    EXPECT_EQ(pixel(*target, 1, 1), vec4(1.0f));
    EXPECT_EQ(pixel(*target, 6, 6), vec4(1.0f));
    // The target is not cleared in between, so the eight pixels of the first draw are still
    // counted.
    Draw::generated(m, 0, mat4(1.0f), Topology::Points, 2, 1);  // more than one point an instance
    EXPECT_EQ(lit(), 2 * 2 * 2) << "is not drawn";
}

TEST_F(DrawTest, DrawWithAReleasedBufferIsSkipped) {
    GpuBuffer buffer(1, 16);
    const std::vector<vec4> points = {centre(2, 2)};
    buffer.upload(points);
    Material m(shader("shaders/points.json"));
    m.setBuffer("pointBuffer", &buffer);
    // The material still refers to the buffer, and the draw must be dropped as a whole.
    buffer.release();
    Draw::generated(m, 0, mat4(1.0f), Topology::Points, 1, 1);
    EXPECT_EQ(lit(), 0);
}

TEST_F(DrawTest, MeshDrawsWhereItsMatrixPutsIt) {
    Material m(shader("shaders/solid.json"));
    // A side of 0.25 is 2 pixels. Moved by (0.5, 0.75) it covers columns 4 to 5 and rows 6 to 7,
    // four pixels in all.
    Mesh quad = rectMesh(vec2(0), vec2(0.25f));
    Draw::meshNow(quad, glm::translate(mat4(1.0f), vec3(0.5f, 0.75f, 0)), m);
    EXPECT_EQ(pixel(*target, 4, 6), vec4(1.0f));
    EXPECT_EQ(pixel(*target, 5, 7), vec4(1.0f));
    EXPECT_EQ(lit(), 4);
}
}  // namespace
}  // namespace tarla::test
