/*
 * Checks meshes first as plain arrays and then as pixels. The primitive and mesh data tests work
 * on vertices, normals and indices with arithmetic alone and need no renderer. The MeshDrawTest
 * cases run on the GLES fixture: some render a mesh into a 4 x 4 target through draw(), others
 * load glTF models and compare names, positions and winding with known values. Pixels come back as
 * a flat list, so index y * 4 + x counts from the lower left corner.
 */
#include <cmath>
#include "GlesTest.h"
#include "TestMeshes.h"
#include "platform/gles/GltfModel.h"
#include "shared/render/Draw.h"
#include "shared/render/Primitives.h"
#include "Collect.h"

namespace tarla::test {
namespace {
// One shape for the parameterised test. The maker is a plain function pointer, so the lambdas that
// fill it must not capture anything. The name becomes part of the test's name and has to be unique
// and alphanumeric.
struct PrimitiveCase {
    const char* name;
    Mesh (*make)();
    vec3 size;  // of the bounds
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces the way its vertices' normals point (outwards, counter-clockwise seen from
// outside), normals are unit length and texture coordinates lie in 0..1.
TEST_P(PrimitiveTest, TrianglesFaceAlongTheirNormals) {
    Mesh m = GetParam().make();
    ASSERT_GT(m.vertexCount(), 0);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.uvs().size(), m.vertices().size());
    for (const vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // The small margin admits rounding at the edges of the range.
    for (const vec2& t : m.uvs()) EXPECT_TRUE(t.x >= -1e-6f && t.x <= 1 + 1e-6f && t.y >= -1e-6f && t.y <= 1 + 1e-6f);
    auto idx = m.indicesOf(0);
    ASSERT_EQ(idx.size() % 3, 0u);
    int faced = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        vec3 a = m.vertices()[idx[i]], b = m.vertices()[idx[i + 1]], c = m.vertices()[idx[i + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). A positive dot product with
        // the summed vertex normals means that both agree.
        vec3 g = glm::cross(b - a, c - a);
        // A triangle with coinciding corners has no area and so no direction to compare.
        if (glm::length(g) < 1e-7f) continue;  // the poles of a lathe
        vec3 n = m.normals()[idx[i]] + m.normals()[idx[i + 1]] + m.normals()[idx[i + 2]];
        EXPECT_GT(glm::dot(g, n), 0.0f) << "triangle " << i / 3;
        ++faced;
    }
    // Fails if each triangle was skipped as degenerate, which would leave the winding untested.
    EXPECT_GT(faced, 0);
    vec3 size = m.bounds().size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], GetParam().size[k], 1e-4f) << "axis " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box", [] { return Primitives::box(vec3(1, 2, 3)); }, {1, 2, 3}},
        PrimitiveCase{"Plane", [] { return Primitives::plane(vec2(4, 2), ivec2(4, 3)); }, {4, 0, 2}},
        PrimitiveCase{"Cylinder", [] { return Primitives::cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
        PrimitiveCase{"Sphere", [] { return Primitives::sphere(1.0f, 16, 8); }, {2, 2, 2}},
        PrimitiveCase{"Capsule", [] { return Primitives::capsule(0.5f, 3.0f, 12, 7); }, {1, 3, 1}},
        PrimitiveCase{"Terrain", [] {
            const float h[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0.5f};
            return Primitives::terrain(h, 3, 3, vec3(10, 2, 4));
        }, {10, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshDataTest, TerrainFollowsItsHeights) {
    const float h[6] = {0, 0.5f, 1, 0, 0, 0};
    // Three samples along x and two along z, scaled by the size. Sample 1 is column 1 of row 0, so
    // x = 2 * 1/2 = 1 and y = 4 * 0.5 = 2; sample 5 is column 2 of row 1, so x = 2 and z = 1.
    Mesh t = Primitives::terrain(h, 3, 2, vec3(2, 4, 1));
    EXPECT_EQ(t.vertices()[1], vec3(1, 2, 0));
    EXPECT_EQ(t.vertices()[5], vec3(2, 0, 1));
    EXPECT_LT(t.normals()[1].x, 0.0f) << "the slope rises towards +x, so the normal leans to -x";
}

TEST(MeshDataTest, SubMeshRangesStayConsistentWhenOneIsReplaced) {
    Mesh m;
    std::vector<vec3> p(6, vec3(0));
    m.setVertices(p);
    const uint32_t a[] = {0, 1, 2, 3, 4, 5}, b[] = {5, 4, 3}, a2[] = {2, 1, 0};
    m.setTriangles(a, 0);
    m.setTriangles(b, 1);
    // The new list is shorter, three indices instead of six, so the range of sub-mesh 1 must still
    // find its own 5, 4, 3 afterwards.
    m.setTriangles(a2, 0);
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(std::vector<uint32_t>(m.indicesOf(0).begin(), m.indicesOf(0).end()), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(std::vector<uint32_t>(m.indicesOf(1).begin(), m.indicesOf(1).end()), (std::vector<uint32_t>{5, 4, 3}));
}

TEST(MeshDataTest, RecalculatedNormalsOfAFlatQuadPointUp) {
    Mesh m = Primitives::plane(vec2(1), ivec2(2, 2));
    // Drops the normals that plane() supplied, so that the ones checked below are the work of
    // computeNormals().
    m.setNormals({});
    m.computeNormals();
    for (const vec3& n : m.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}

class MeshDrawTest : public GlesTest {
protected:
    // Renders the mesh with the solid shader's default colour, which the callers expect to be
    // white, on black. The unit view maps 0..1 in x and y onto the whole target. The target is
    // local, so it is unbound before it goes out of scope.
    std::vector<vec4> draw(const Mesh& mesh) {
        RenderTexture target(4, 4, 0);
        Draw::setTarget(&target);
        Draw::clear(false, true, vec4(0, 0, 0, 1));
        Draw::setView(unitView());
        Material m(shader("shaders/solid.json"));
        Draw::meshNow(mesh, mat4(1.0f), m);
        Draw::setTarget(nullptr);
        return pixels(target);
    }
};

TEST_F(MeshDrawTest, ReplacedVerticesReachTheGpu) {
    Mesh m = rectMesh(vec2(0), vec2(0.5f));
    // Drawing once before the change matters: the second draw then has to replace data that was
    // already in use.
    EXPECT_TRUE(near(draw(m)[0], vec4(1)));
    const vec3 moved[] = {{0.5f, 0.5f, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0.5f, 1, 0}};
    m.setVertices(moved);
    auto px = draw(m);
    EXPECT_TRUE(near(px[0], vec4(0, 0, 0, 1)));
    // Index 15 is column 3 of row 3, the upper right corner, where the quad has moved to.
    EXPECT_TRUE(near(px[15], vec4(1)));
}

TEST_F(MeshDrawTest, BigMeshesUse32BitIndices) {
    // 70 000 vertices: more than 16-bit indices reach; the last quad uses the last vertices.
    Mesh m;
    // The other vertices sit far outside the view. An index cut to 16 bits would land among them,
    // 69996 becoming 4460, and the picture would stay black.
    std::vector<vec3> p(70000, vec3(-5.0f));
    p[69996] = {0, 0, 0};
    p[69997] = {1, 0, 0};
    p[69998] = {1, 1, 0};
    p[69999] = {0, 1, 0};
    m.setVertices(p);
    const uint32_t idx[] = {69996, 69997, 69998, 69996, 69998, 69999};
    m.setTriangles(idx);
    EXPECT_EQ(m.effectiveIndexFormat(), IndexFormat::UInt32);
    EXPECT_TRUE(near(draw(m)[5], vec4(1)));
    Mesh small = rectMesh(vec2(0), vec2(1));
    // A mesh of few vertices may ask for wide indices too, and must draw the same.
    small.indexFormat = IndexFormat::UInt32;
    EXPECT_TRUE(near(draw(small)[5], vec4(1)));
}

TEST_F(MeshDrawTest, GltfModelKeepsMeshesNodesAndMaterials) {
    gles::GltfModel model;
    DataError error;
    ASSERT_TRUE(collect(gles::loadGltfModel(assets(), "models/two_meshes.gltf"), model, error)) << error.text();
    ASSERT_EQ(model.meshes.size(), 2u);
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[0].name, "Body");
    // The parent is an index into the same node list, so the second node hangs below Body.
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_EQ(model.materials.at(0).baseColor, vec4(0.5f, 0.25f, 1, 1));
    const Mesh& panel = *model.meshes[0];
    EXPECT_EQ(panel.name, "Panel");
    EXPECT_EQ(panel.uvs()[0], vec2(0, 0)) << "glTF's v runs down; ours runs up";
    EXPECT_EQ(panel.colors()[1], vec4(0, 1, 0, 1));
    EXPECT_EQ(model.subMeshMaterials[0], std::vector<int>{0});
    vec4 tip = model.worldMatrix(1) * vec4(-1, 0, 0, 1);  // the file's (1, 0, 0) in the game's axes
    EXPECT_EQ(tip, vec4(-2, 2, 0, 1)) << "child scale 2 under parent translation (0, 2, 0)";
}

TEST_F(MeshDrawTest, GltfMeshAssetsAreTheWholeSceneOrOneNamedMesh) {
    Mesh* scene = assets().mesh("models/two_meshes.gltf").valueOr(nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->subMeshCount(), 2);
    EXPECT_EQ(scene->vertexCount(), 7);
    // The panel's four vertices come first, so index 5 is the pennant's second vertex, the one
    // read as vertices()[1] below.
    EXPECT_EQ(scene->vertices()[5], vec3(-2, 2, 0));  // the pennant's (1, 0, 0), placed by its nodes
    // A mesh asked for by name keeps its own coordinates: the same vertex is (-1, 0, 0) here and
    // (-2, 2, 0) in the whole scene, where the nodes have moved and scaled it.
    Mesh* pennant = assets().mesh("models/two_meshes.gltf#Pennant").valueOr(nullptr);
    ASSERT_NE(pennant, nullptr);
    EXPECT_EQ(pennant->vertices()[1], vec3(-1, 0, 0));
    DataError error;
    EXPECT_EQ(collect(assets().mesh("models/two_meshes.gltf#Nothing"), error), nullptr);
    // The error has to name the mesh that was not found.
    EXPECT_NE(error.text().find("Nothing"), std::string::npos);
}
// glTF is right-handed, the game left-handed: a model comes in mirrored along X, so that it looks
// as it was made, and its triangles still face the way their normals point (a list and a strip).
TEST_F(MeshDrawTest, GltfModelsComeIntoTheGamesLeftHandedAxes) {
    gles::GltfModel model;
    DataError error;
    ASSERT_TRUE(collect(gles::loadGltfModel(assets(), "models/facing.gltf"), model, error)) << error.text();
    EXPECT_EQ(model.worldMatrix(0) * vec4(0, 0, 0, 1), vec4(-3, 0, 0, 1)) << "the node's translation (3, 0, 0)";
    const Mesh& wing = *model.meshes.at(0);
    ASSERT_EQ(wing.subMeshCount(), 2);
    // The wing lies wholly on the negative side, so a mesh that was not mirrored cannot pass.
    for (const vec3& v : wing.vertices()) EXPECT_LE(v.x, -0.5f);
    for (const vec3& n : wing.normals()) EXPECT_EQ(n, vec3(0, 0, 1));
    for (int s = 0; s < wing.subMeshCount(); ++s) {
        SCOPED_TRACE(s == 0 ? "triangle list" : "triangle strip");
        // A strip is also expected to arrive as a plain list: four strip vertices make two
        // triangles, hence six indices.
        EXPECT_EQ(wing.subMesh(s).topology, Topology::Triangles);
        auto idx = wing.indicesOf(s);
        ASSERT_EQ(idx.size(), 6u);
        for (size_t i = 0; i < idx.size(); i += 3) {
            const vec3 a = wing.vertices()[idx[i]], b = wing.vertices()[idx[i + 1]], c = wing.vertices()[idx[i + 2]];
            // Mirroring one axis reverses the winding, so the loader must also swap the index
            // order for the faces to agree with the normals. In a strip every second triangle is
            // wound the other way, which is why both kinds are tested.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), wing.normals()[idx[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
    Mesh* placed = assets().mesh("models/facing.gltf").valueOr(nullptr);
    ASSERT_NE(placed, nullptr);
    // The node puts the origin at x = -3, and the wing's own middle adds another -1.
    EXPECT_NEAR(placed->bounds().center().x, -4.0f, 1e-5f);
}
}  // namespace
}  // namespace tarla::test
