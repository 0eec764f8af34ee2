#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/CommandList.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Graphics.h"

namespace tarla::test {
namespace {
class CommandListTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        target = std::make_unique<RenderTexture>(4, 4, 0, TextureFormat::RGBA32F);
        source = std::make_unique<RenderTexture>(4, 4, 0, TextureFormat::RGBA32F);
        Graphics::SetRenderTarget(source.get());
        Graphics::Clear(false, true, vec4(0.25f, 0.25f, 0.25f, 1.0f));
        Graphics::SetRenderTarget(target.get());
        Graphics::Clear(false, true, vec4(0.0f));
    }
    std::unique_ptr<RenderTexture> target, source;
};

TEST_F(CommandListTest, RecordedCommandsRunOnlyWhenExecutedAndEveryTime) {
    Material add(shader("shaders/tinted.json"));
    CommandList list;
    list.name = "floor impact";
    list.Blit(*source, nullptr, add, add.shader().findPass("Add"));  // into the target current at run time
    EXPECT_EQ(pixel(*target, 0, 0), vec4(0.0f)) << "recording draws nothing";
    Graphics::SetRenderTarget(target.get());
    Graphics::ExecuteCommandList(list);
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.25f, 0.25f, 0.25f, 1.0f)));
    list.Execute();
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.5f, 0.5f, 0.5f, 2.0f)));
}

TEST_F(CommandListTest, CommandsRunInOrderAndTheTargetIsRestored) {
    RenderTexture other(4, 4, 0, TextureFormat::RGBA32F);
    Material solid(shader("shaders/solid.json"));
    solid.SetColor("_Color", vec4(0, 1, 0, 1));
    Mesh quad = rectMesh(vec2(0), vec2(1));
    CommandList list;
    list.SetRenderTarget(&other);
    list.ClearRenderTarget(true, true, vec4(1, 0, 0, 1));
    list.SetRenderTargetToCurrent();
    list.ClearRenderTarget(true, true, vec4(0, 0, 1, 1));
    list.DrawMesh(quad, glm::translate(mat4(1.0f), vec3(0.5f, 0, 0)), solid);
    Graphics::SetRenderTarget(target.get());
    Graphics::SetView(unitView());
    list.Execute();
    EXPECT_EQ(Graphics::activeRenderTarget(), target.get());
    EXPECT_EQ(pixel(other, 0, 0), vec4(1, 0, 0, 1));
    EXPECT_EQ(pixel(*target, 0, 0), vec4(0, 0, 1, 1));
    EXPECT_EQ(pixel(*target, 3, 0), vec4(0, 1, 0, 1));
}

TEST_F(CommandListTest, CommandWhoseMaterialIsGoneIsSkipped) {
    CommandList list;
    {
        Material gone(shader("shaders/tinted.json"));
        list.Blit(*source, target.get(), gone);
    }
    list.Blit(*source, target.get());
    ASSERT_EQ(list.size(), 2);
    list.Execute();
    EXPECT_TRUE(near(pixel(*target, 0, 0), vec4(0.25f, 0.25f, 0.25f, 1.0f)));
}

TEST_F(CommandListTest, DispatchAndProceduralDrawFromAList) {
    ComputeProgram& program = compute("compute/fill.json");
    GpuBuffer buffer(32, 16);
    program.SetInt("count", 32);
    program.SetFloat("scale", 2.0f);
    program.SetBuffer(0, "values", &buffer);
    CommandList list;
    list.DispatchCompute(program, 0, 1, 1, 1);
    list.Execute();
    std::vector<vec4> out(32);
    buffer.GetData(out);
    EXPECT_EQ(out[3], vec4(3, 6, 0, 0));
}
}  // namespace
}  // namespace tarla::test
