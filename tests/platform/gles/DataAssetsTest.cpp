// Render assets read as data, with no GL context and no renderer (--no-render, check-scenes):
// everything is checked and has its data, nothing is compiled or made on a GPU.
#include <gtest/gtest.h>
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/runtime/AssetLibrary.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/Font.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Material.h"
#include "shared/render/Mesh.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"
#include "shared/ui/Sprite.h"
#include "Collect.h"

namespace tarla::test {
namespace {
// Holds one library over the game's assets and one over the test assets, and makes no GL context
// or renderer.
class DataAssetsTest : public ::testing::Test {
protected:
    // The loaders go in before a test asks for an asset, as the libraries load through them.
    DataAssetsTest() : game(TARLA_SOURCE_ASSETS), test(TARLA_GLES_TEST_ASSETS) {
        gles::installDataAssetLoaders(game);
        gles::installDataAssetLoaders(test);
    }
    // The kind to load comes from the type asked for. A failed load is reported here without
    // ending the test, and the result is then null, as it is when the asset has another type, so
    // callers assert on it before use.
    template <class T> T* get(AssetLibrary& library, const std::string& path) {
        std::string error;
        Asset* a = collect(library.get(T::assetKind, path), error);
        EXPECT_TRUE(a) << error;
        return dynamic_cast<T*>(a);
    }
    AssetLibrary game, test;
};

TEST_F(DataAssetsTest, EveryKindLoadsItsDataWithoutAGpu) {
    // Checked before and after the loads: none may depend on a GPU device or leave one behind.
    ASSERT_EQ(render::currentGpu(), nullptr);
    Material* m = get<Material>(game, "materials/lit_textured.json");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader().name, "Tarla/Lit");
    ASSERT_EQ(m->passCount(), 1);
    EXPECT_EQ(m->shader().pass(0).program, nullptr) << "nothing compiled";
    const Texture* checker = m->textureProperty("_MainTex");
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->width(), 64);
    EXPECT_EQ(checker->gpuResource(), nullptr);
    EXPECT_EQ(m->vectorProperty("_MainTex_ST"), vec4(8, 8, 0, 0));

    // Loaded as a Texture, the kind the library knows the file under, then cast to see that the
    // file made a render target.
    auto* target = dynamic_cast<RenderTexture*>(get<Texture>(test, "textures/camera_target.json"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 16);
    // The size comes from the file and is known although the target has not been created.
    EXPECT_FALSE(target->isCreated());

    Mesh* mesh = get<Mesh>(test, "models/two_meshes.gltf");
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->vertexCount(), 0) << "physics reads meshes without a renderer";

    Font* font = get<Font>(game, "fonts/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->measure("Tarla", 32.0f).x, 0.0f);

    ComputeProgram* compute = get<ComputeProgram>(game, "compute/buffer_ops.json");
    ASSERT_NE(compute, nullptr);
    // The kernel is found by name from the data alone, while its program stays null because
    // nothing was compiled.
    EXPECT_EQ(compute->findKernel("ScaleAdd"), 1);
    EXPECT_EQ(compute->kernel(1).program, nullptr);

    Sprite* sprite = get<Sprite>(game, "ui/lock.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->gpuTexture, nullptr) << "sprites stay the library's own";
    EXPECT_EQ(render::currentGpu(), nullptr);
}

// Only what a GPU compiler finds (a GLSL syntax error) is left for the renderer.
TEST_F(DataAssetsTest, FaultsAreReportedAsTheRendererWouldWithTheirPlace) {
    struct Case {
        AssetKind kind;
        const char* path;
        // Part of the message to look for. The first case names the file and the place of the
        // value inside it, the others the file or key at fault.
        const char* says;
    };
    const Case cases[] = {
        {AssetKind::Material, "materials/bad_type.json", "materials/bad_type.json: /properties/_Color: expected"},
        {AssetKind::Shader, "shaders/missing_source.json", "shaders/nothing_here.frag"},
        {AssetKind::Shader, "shaders/unknown_key.json", "zwrite"},
        {AssetKind::Texture, "textures/none.png", "textures/none.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // A failed load must give both a null asset and a message.
        EXPECT_EQ(collect(test.get(c.kind, c.path), error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
}  // namespace
}  // namespace tarla::test
