/*
 * Checks who owns render resources and when they are freed, mostly by counting the renderer's live
 * GL objects before and after. Counts are compared with one taken earlier in the same test, since
 * the fixture may hold objects of its own. Temporary textures go back to a pool that ages them by
 * endFrame(), so they outlive their return for some frames. The last test needs no renderer and
 * follows a Ref through moves, copies and destruction.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/CommandList.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Draw.h"
#include "shared/render/Primitives.h"
#include "shared/render/Texture2D.h"

namespace tarla::test {
namespace {
class OwnershipTest : public GlesTest {};

TEST_F(OwnershipTest, MakingAndDroppingResourcesLeavesTheLiveCountFlat) {
    // Taken before anything is loaded or made, so the end of the test can ask for exactly the same
    // numbers.
    const int before = renderer->liveGlObjects();
    const int referables = Referable::liveCount();
    {
        RenderTexture msaa(RenderTextureDesc{8, 8, 16, TextureFormat::RGBA32F, 2, true});
        RenderTexture plain(8, 8, 24, TextureFormat::RGBA8);
        Texture2D image(2, 2, TextureFormat::RGBA8, true);
        // Sixteen bytes: 2 x 2 pixels of four channels.
        std::vector<uint8_t> px(16, 200);
        image.setPixels(px);
        GpuBuffer buffer(64, 16);
        Mesh sphere = Primitives::sphere(0.5f, 8, 6);
        Material m(shader("shaders/tinted.json"));
        m.setTexture("_Other", &image);
        Draw::setTarget(&msaa);
        Draw::clear(true, true, vec4(0.0f));
        Draw::meshNow(sphere, mat4(1.0f), m);
        Draw::blit(msaa, &plain, m);  // resolves and makes mips of msaa
        ComputeProgram& p = compute("compute/fill.json");
        p.setBuffer(0, "values", &buffer);
        p.dispatch(0, 2, 1, 1);
        RenderTexture* temp = RenderTexture::takeTemporary(16, 16, 0, TextureFormat::RGBA32F);
        Draw::blit(plain, temp);
        RenderTexture::returnTemporary(temp);
        CommandList list;
        list.blit(plain, &msaa);
        list.run();
        // Shows that the block really made GL objects; otherwise the equal counts at the end would
        // prove nothing.
        EXPECT_GT(renderer->liveGlObjects(), before);
        // Unbinds before the targets above are destroyed at the end of the block.
        Draw::setTarget(nullptr);
    }
    for (int frame = 0; frame < 20; ++frame) renderer->endFrame();  // the pool lets go of its idle temporary
    // The shaders and the compute program loaded in the block belong to the asset store, not to
    // the block, so they must be dropped before counting.
    assets().clear();
    EXPECT_EQ(renderer->liveGlObjects(), before);
    EXPECT_EQ(Referable::liveCount(), referables);
}

TEST_F(OwnershipTest, ReleaseFreesNowAndRemakingReplacesTheOldObjects) {
    GpuBuffer buffer(4, 16);
    int withBuffer = renderer->liveGlObjects();
    buffer.release();
    // The count falls while the buffer object is still in scope, so the release did not wait for
    // the destructor.
    EXPECT_EQ(renderer->liveGlObjects(), withBuffer - 1);

    RenderTexture t(4, 4, 16);
    ASSERT_TRUE(t.create());
    int created = renderer->liveGlObjects();
    t.setSampleCount(4);  // multisampled: two more objects (colour buffer, resolve framebuffer)
    ASSERT_TRUE(t.create());
    EXPECT_EQ(renderer->liveGlObjects(), created + 2);
    t.release();
    // Release takes the three basic objects and the two multisampling ones: created + 2 - 5 =
    // created - 3.
    EXPECT_EQ(renderer->liveGlObjects(), created - 3);  // texture, framebuffer, depth buffer
}

TEST_F(OwnershipTest, PoolHandsBackAReleasedTexture) {
    RenderTexture* a = RenderTexture::takeTemporary(32, 32, 0, TextureFormat::RGBA32F);
    RenderTexture* b = RenderTexture::takeTemporary(32, 32, 0, TextureFormat::RGBA32F);
    EXPECT_NE(a, b) << "both in use";
    RenderTexture::returnTemporary(a);
    // The same size, depth and format as the returned texture, so the very same object comes back.
    EXPECT_EQ(RenderTexture::takeTemporary(32, 32, 0, TextureFormat::RGBA32F), a);
    RenderTexture* other = RenderTexture::takeTemporary(32, 32, 16, TextureFormat::RGBA32F);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_NE(RenderTexture::takeTemporary(32, 32, 0, TextureFormat::RGBA8), b) << "format differs";
    auto& pool = renderer->device().temporaries();
    EXPECT_FALSE(pool.release(nullptr));
    // Made directly and not taken from the pool, so the pool must refuse it.
    RenderTexture outsider(4, 4, 0);
    EXPECT_FALSE(pool.release(&outsider));
    EXPECT_TRUE(pool.release(b));
    EXPECT_FALSE(pool.release(b)) << "released twice";
}

TEST_F(OwnershipTest, PoolDropsTexturesLeftIdleForSomeFrames) {
    auto& pool = renderer->device().temporaries();
    RenderTexture* t = RenderTexture::takeTemporary(8, 8);
    RenderTexture::returnTemporary(t);
    for (int frame = 0; frame < 4; ++frame) renderer->endFrame();
    EXPECT_EQ(pool.size(), 1) << "kept for a few frames";
    // Fourteen idle frames in all, by which time the pool must have let go.
    for (int frame = 0; frame < 10; ++frame) renderer->endFrame();
    EXPECT_EQ(pool.size(), 0);
}

TEST(ReferableTest, RefsFollowMovesAndGoNullOnDestruction) {
    Ref<Mesh> ref;
    Mesh moved;
    {
        Mesh original;
        original.name = "quad";
        ref = &original;
        EXPECT_EQ(ref.get(), &original);
        // The Ref is not assigned again here; moving the mesh is what redirects it. The end of the
        // block then destroys the emptied original without clearing the Ref.
        moved = std::move(original);
        EXPECT_EQ(ref.get(), &moved) << "identity moves with the object";
    }
    EXPECT_EQ(ref.get(), &moved);
    Mesh copy = moved;
    EXPECT_EQ(ref.get(), &moved) << "a copy is another object";
    {
        Mesh gone;
        ref = &gone;
    }
    EXPECT_EQ(ref.get(), nullptr);
    // Tells a Ref whose object has died from one that was not assigned at all, though get() is
    // null for both.
    EXPECT_TRUE(ref.wasSet());
}
}  // namespace
}  // namespace tarla::test
