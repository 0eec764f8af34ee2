// Depth textures: drawn into as a target of their own, compared through sampler2DShadow.
#include "GlesTest.h"
#include "TestMeshes.h"
#include "platform/gles/DepthTexture.h"
#include "shared/render/Draw.h"

namespace tarla::test {
namespace {
// Draws into a depth texture, then reads it back indirectly: lookUp runs a shader that compares a
// reference with the stored depth and writes the outcome to a colour target.
class DepthTextureTest : public GlesTest {
protected:
    // The r and g of the lookup shader over a 4x4 target (row 0 at the bottom).
    std::vector<vec4> lookUp(const Texture* depth, const Texture* plain, float reference) {
        Material m(shader("shaders/depth_lookup.json"));
        m.setTexture("_Depth", depth);
        m.setTexture("_Plain", plain);
        m.setFloat("_Reference", reference);
        RenderTexture out(4, 4, 0, TextureFormat::RGBA32F);
        Draw::setTarget(&out);
        Draw::setView(unitView());
        // Grey at 0.5 is neither of the expected outcomes, 0 and 1, so a lookup that drew nothing
        // cannot pass.
        Draw::clear(true, true, vec4(0.5f));
        Draw::meshNow(quad, mat4(1.0f), m);
        // Unset before the local target goes out of scope.
        Draw::setTarget(nullptr);
        return pixels(out);
    }
    Mesh quad = rectMesh(vec2(0), vec2(1));
};

TEST_F(DepthTextureTest, DrawsLeaveTheirDepthAndLookupsCompareWithIt) {
    // Counted after the renderer is up, so only the depth texture changes the number.
    const int before = renderer->liveGlObjects();
    {
        gles::DepthTexture made(renderer->device(), 4, 4, 16);
        EXPECT_EQ(renderer->liveGlObjects(), before + 2) << "a texture and its framebuffer";
    }
    EXPECT_EQ(renderer->liveGlObjects(), before) << "gone with it";

    gles::DepthTexture depth(renderer->device(), 4, 4, 16);
    renderer->device().setDepthTarget(&depth);
    Draw::setView(unitView());
    // Clears depth and not colour. The right half is not drawn over and keeps the far plane, 1.
    Draw::clear(true, false, vec4(0.0f));
    EXPECT_EQ(renderer->device().renderTargetSize(), ivec2(4, 4));
    Mesh left = rectMesh(vec2(0), vec2(0.5f, 1.0f));  // at depth 0.5
    Draw::meshNow(left, mat4(1.0f), material("materials/red.json"));
    Draw::setTarget(nullptr);  // ends the depth target too
    EXPECT_EQ(renderer->device().renderTargetSize(), ivec2(32, 32));

    struct Case {
        float reference;
        float leftHalf, rightHalf;
    };
    // A lookup gives 1 where the reference is not beyond the stored depth. 0.4 passes against 0.5
    // and 1; 0.6 fails on the left against 0.5 and passes on the right against 1.
    for (const Case c : {Case{0.4f, 1.0f, 1.0f}, Case{0.6f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.reference);
        const std::vector<vec4> seen = lookUp(&depth, nullptr, c.reference);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(seen[size_t(y * 4 + x)].r, x < 2 ? c.leftHalf : c.rightHalf) << x << ", " << y;
    }
}

TEST_F(DepthTextureTest, EachKindOfSamplerTakesOnlyItsKindOfTexture) {
    // Made but not drawn into, so a reference of 0.99 passes everywhere, the same as with the
    // blank depth used when the texture is missing or of the wrong kind.
    gles::DepthTexture depth(renderer->device(), 4, 4, 16);  // at the far plane, 1, when made
    const Texture* white = renderer->device().builtinTexture("white");
    struct Case {
        const char* what;
        const Texture* depth;
        const Texture* plain;
        vec2 seen;  // shadow lookup at 0.99, plain sample
    };
    const Case cases[] = {
        {"each its own kind", &depth, white, {1, 1}},
        {"nothing bound: the blank depth", nullptr, white, {1, 1}},
        {"a colour texture given to the shadow sampler", white, white, {1, 1}},
        {"the depth texture given to the plain sampler: black", &depth, &depth, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 5 is x 1, y 1 of the 4x4 target; all its pixels get the same lookup.
        const vec4 p = lookUp(c.depth, c.plain, 0.99f)[5];
        EXPECT_EQ(vec2(p), c.seen);
    }
}
}  // namespace
}  // namespace tarla::test
