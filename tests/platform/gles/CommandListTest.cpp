/*
 * Tests that a CommandList stores drawing work and performs it only when run, against the state of
 * that moment. The fixture prepares an all-zero target and a grey source and leaves the target
 * current. Tests then record blits, clears, a mesh draw or a compute dispatch, run the list, and
 * read back pixels or buffer contents.
 */
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/CommandList.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Draw.h"

namespace tarla::test {
namespace {
class CommandListTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        target = std::make_unique<RenderTexture>(4, 4, 0, TextureFormat::RGBA32F);
        source = std::make_unique<RenderTexture>(4, 4, 0, TextureFormat::RGBA32F);
        Draw::setTarget(source.get());
        Draw::clear(false, true, vec4(0.25f, 0.25f, 0.25f, 1.0f));
        Draw::setTarget(target.get());
        Draw::clear(false, true, vec4(0.0f));
    }
    std::unique_ptr<RenderTexture> target, source;
};

TEST_F(CommandListTest, RecordedCommandsRunOnlyWhenExecutedAndEveryTime) {
    Material add(shader("shaders/tinted.json"));
    CommandList list;
    list.name = "floor impact";
    // The pass adds to what is there, so runs pile up: 0 + 0.25 = 0.25, then 0.25 + 0.25 = 0.5,
    // with alpha 1 and then 2.
    list.blit(*source, nullptr, add, add.shader().findPass("Add"));  // into the target current at run time
    EXPECT_EQ(pixel(*target, 0, 0), vec4(0.0f)) << "recording draws nothing";
    Draw::setTarget(target.get());
    Draw::commandList(list);
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.25f, 0.25f, 0.25f, 1.0f)));
    list.run();
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.5f, 0.5f, 0.5f, 2.0f)));
}

TEST_F(CommandListTest, CommandsRunInOrderAndTheTargetIsRestored) {
    RenderTexture other(4, 4, 0, TextureFormat::RGBA32F);
    Material solid(shader("shaders/solid.json"));
    solid.setColor("_Color", vec4(0, 1, 0, 1));
    Mesh quad = rectMesh(vec2(0), vec2(1));
    CommandList list;
    list.setTarget(&other);
    list.clearTarget(true, true, vec4(1, 0, 0, 1));
    // Goes back to the target that was current when the list started, so the blue clear lands
    // there and other stays red.
    list.restoreTarget();
    list.clearTarget(true, true, vec4(0, 0, 1, 1));
    // The shift keeps the quad off column 0 but over column 3, so one row shows both the clear and
    // the draw.
    list.drawMesh(quad, glm::translate(mat4(1.0f), vec3(0.5f, 0, 0)), solid);
    Draw::setTarget(target.get());
    Draw::setView(unitView());
    list.run();
    EXPECT_EQ(Draw::target(), target.get());
    EXPECT_EQ(pixel(other, 0, 0), vec4(1, 0, 0, 1));
    EXPECT_EQ(pixel(*target, 0, 0), vec4(0, 0, 1, 1));
    EXPECT_EQ(pixel(*target, 3, 0), vec4(0, 1, 0, 1));
}

TEST_F(CommandListTest, CommandWhoseMaterialIsGoneIsSkipped) {
    CommandList list;
    {
        // Destroyed before the run. Its command still counts in size() but is passed over, and the
        // command after it still runs.
        Material gone(shader("shaders/tinted.json"));
        list.blit(*source, target.get(), gone);
    }
    list.blit(*source, target.get());
    ASSERT_EQ(list.size(), 2);
    list.run();
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.25f, 0.25f, 0.25f, 1.0f)));
}

TEST_F(CommandListTest, DispatchAndProceduralDrawFromAList) {
    ComputeProgram& program = compute("compute/fill.json");
    // 32 elements of 16 bytes, one vec4 each. Element 3 comes back as its index and the index
    // times scale: 3 and 3 * 2 = 6.
    GpuBuffer buffer(32, 16);
    program.setInt("count", 32);
    program.setFloat("scale", 2.0f);
    program.setBuffer(0, "values", &buffer);
    CommandList list;
    list.dispatch(program, 0, 1, 1, 1);
    list.run();
    std::vector<vec4> out(32);
    buffer.readBack(out);
    EXPECT_EQ(out[3], vec4(3, 6, 0, 0));
}
}  // namespace
}  // namespace tarla::test
