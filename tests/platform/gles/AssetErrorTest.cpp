/*
 * Checks how asset loading answers bad input. A table of broken assets runs through one
 * parameterised test, which wants a null result and a message holding each listed fragment, such
 * as the file, the JSON path or the source line. Separate tests cover path validation, how a
 * material relates to its cached shader, and a failed load that is asked for twice.
 */
#include <vector>
#include "GlesTest.h"
#include "shared/render/AssetPath.h"
#include "Collect.h"

namespace tarla::test {
namespace {
// The name becomes the end of the test's name through the generator after the table, so it must be
// unique and fit GoogleTest's rules: letters and digits, no spaces.
struct ErrorCase {
    const char* name;
    AssetKind kind;
    const char* path;
    std::vector<const char*> mentions;  // everything the message must name
};

class AssetErrorTest : public GlesTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AssetErrorTest, LoadFailsWithAMessageNamingThePlace) {
    const ErrorCase& c = GetParam();
    DataError error;
    EXPECT_EQ(collect(assets().load(c.kind, c.path), error), nullptr);
    std::string text = error.text();
    // Each fragment is searched for on its own, so their order and the words between them are
    // free, and one run reports every fragment that is missing.
    for (const char* m : c.mentions) EXPECT_NE(text.find(m), std::string::npos) << "\"" << m << "\" missing in: " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetErrorTest,
    ::testing::Values(
        ErrorCase{"FragmentCompileError", AssetKind::Shader, "shaders/broken.json",
                  {"shaders/broken.json", "pass \"Outline\"", "fragment", "shaders/broken.frag:5:", "undefinedThing"}},
        ErrorCase{"VertexCompileError", AssetKind::Shader, "shaders/broken_vertex.json",
                  {"shaders/broken_vertex.json", "pass \"Depth\"", "vertex", "shaders/broken_vertex.vert:4:"}},
        ErrorCase{"ErrorInAnIncludedFile", AssetKind::Shader, "shaders/broken_include.json",
                  {"pass \"Main\"", "shaders/include/helpers.glsl:4:", "missing"}},
        ErrorCase{"MissingSource", AssetKind::Shader, "shaders/missing_source.json",
                  {"shaders/missing_source.json", "shaders/nothing_here.frag"}},
        ErrorCase{"JsonSyntax", AssetKind::Shader, "shaders/bad_syntax.json", {"shaders/bad_syntax.json", "line 4"}},
        ErrorCase{"UnknownKey", AssetKind::Shader, "shaders/unknown_key.json", {"/passes/0/zwrite", "unknown key"}},
        ErrorCase{"BadEnum", AssetKind::Shader, "shaders/bad_blend.json", {"/passes/0/blend", "alpha"}},
        ErrorCase{"KernelCompileError", AssetKind::ComputeProgram, "compute/broken.json",
                  {"compute/broken.json", "kernel \"Broken\"", "compute/broken.comp:4:", "notDeclared"}},
        ErrorCase{"KernelGroupSize", AssetKind::ComputeProgram, "compute/wide.json",
                  {"kernel \"Wide\"", "64x1x1", "32"}},
        ErrorCase{"MaterialValueType", AssetKind::Material, "materials/bad_type.json",
                  {"materials/bad_type.json", "/properties/_Color"}},
        ErrorCase{"MaterialShaderFails", AssetKind::Material, "materials/bad_shader.json",
                  {"materials/bad_shader.json", "/shader", "shaders/broken.frag:5:"}},
        ErrorCase{"ParentFolder", AssetKind::Shader, "../gles/assets/shaders/solid.json", {"'..'"}},
        ErrorCase{"AbsolutePath", AssetKind::Texture, "/etc/hostname", {"absolute"}},
        ErrorCase{"GltfBufferOutside", AssetKind::Mesh, "models/escape.gltf", {"models/escape.gltf", "'..'"}},
        ErrorCase{"MissingFile", AssetKind::Texture, "textures/none.png", {"textures/none.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetPathTest, OnlyPlainRelativePathsAreValid) {
    for (const char* good : {"a.json", "shaders/lit.json", "models/car.gltf", "a/b/c.d"}) EXPECT_TRUE(isValidAssetPath(good)) << good;
    // Refused are the empty path, absolute paths, '.' and '..' segments, doubled or trailing
    // slashes, backslashes and drive letters.
    for (const char* bad : {"", "/a", "a/../b", "..", "./a", "a//b", "a/", "a\\b", "C:/x"}) EXPECT_FALSE(isValidAssetPath(bad)) << bad;
}

class AssetLoadTest : public GlesTest {};

TEST_F(AssetLoadTest, MaterialKeepsNamesItsShaderDoesNotDeclare) {
    Material& red = material("materials/red.json");
    EXPECT_EQ(red.colorProperty("_Color"), vec4(1, 0, 0, 1));
    // The shader lacks this name, yet the material must still return the 3.5 it was given.
    EXPECT_FALSE(red.shader().declares(propertyId("_NotInTheShader")));
    EXPECT_EQ(red.floatProperty("_NotInTheShader"), 3.5f);
    // Addresses are compared, so an equal but separate copy would fail.
    EXPECT_EQ(&material("materials/red.json"), &red) << "loaded once";
    EXPECT_EQ(&red.shader(), &shader("shaders/solid.json")) << "its shader is the cached one";
}

TEST_F(AssetLoadTest, AFailedLoadIsNotKept) {
    DataError first, second;
    EXPECT_EQ(collect(assets().shader("shaders/broken.json"), first), nullptr);
    // The second request must fail with the full message again; a remembered null without its
    // reason would give a different text.
    EXPECT_EQ(collect(assets().shader("shaders/broken.json"), second), nullptr);
    EXPECT_EQ(first.text(), second.text());
}
}  // namespace
}  // namespace tarla::test
