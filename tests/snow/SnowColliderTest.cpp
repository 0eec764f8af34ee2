// The snow collider on the real GPU and Bullet: its records, its dispatch, and rays and wheels
// on the pressed snow after every update.
#include <algorithm>
#include <cstring>
#include "SnowScene.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"
#include "shared/render/Draw.h"
#include "snow/VertexRecords.h"

namespace tarla::test {
namespace {
class SnowColliderTest : public SnowScene {
protected:
    float groundAt(float x, float z) {
        RayHit hit;
        if (!Physics::castRay(vec3(x, 3.0f, z), vec3(0, -1, 0), 10.0f, Physics::allLayers, hit)) return -100.0f;
        return hit.point.y;
    }
};

TEST(VertexRecordsTest, PackedLittleEndianFloatsWithoutPadding) {
    const VertexInput in{vec3(1.0f, 2.0f, 3.0f), vec2(0.25f, 0.75f)};
    const VertexOutput out{vec3(-1.0f, 0.5f, 8.0f)};
    float a[5], b[3];
    static_assert(sizeof a == sizeof in && sizeof b == sizeof out);
    std::memcpy(a, &in, sizeof in);
    std::memcpy(b, &out, sizeof out);
    EXPECT_EQ(std::vector<float>(a, a + 5), (std::vector<float>{1, 2, 3, 0.25f, 0.75f}));
    EXPECT_EQ(std::vector<float>(b, b + 3), (std::vector<float>{-1, 0.5f, 8}));
    const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3f};  // 1.0f, little-endian
    EXPECT_EQ(std::memcmp(&in, one, 4), 0);
}

struct LoadCase {
    int vertices;
    int groups;
};
class SnowColliderLoadTest : public SnowScene, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SnowColliderLoadTest, EveryVertexMovesAndNothingElse) {
    const LoadCase c = GetParam();
    EXPECT_EQ(TerrainDeformCollider::groupsFor(c.vertices), c.groups);
    // A strip of c.vertices vertices, each with its own uv, over a texture holding 0.5.
    std::vector<vec3> positions;
    std::vector<vec2> uvs;
    std::vector<uint32_t> triangles;
    for (int i = 0; i < c.vertices; ++i) {
        positions.push_back(vec3(float(i / 2), 0.0f, float(i % 2)));
        uvs.push_back(vec2(float(i) / float(c.vertices), 0.5f));
    }
    for (int i = 0; i + 2 < c.vertices; ++i) triangles.insert(triangles.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
    SceneObject& o = object("Strip");
    auto& mc = add<MeshCollider>(o);
    mc.setMesh(positions, triangles, uvs);
    auto& deform = add<TerrainDeformCollider>(o);
    deform._vertCompute = gameAssets().computeProgram("compute/snow_collider.json").valueOr(nullptr);
    RenderTexture half(16, 16, 0, TextureFormat::RGBA32F);
    Draw::setTarget(&half);
    Draw::clear(false, true, vec4(0.5f, 0.0f, 0.0f, 1.0f));
    Draw::setTarget(nullptr);
    deform.heightMap = &half;
    deform.SetMaxHeight(2.0f);
    start();

    frame();
    EXPECT_EQ(deform.vertexCount(), c.vertices);
    EXPECT_EQ(deform.vertexLoad(), c.groups);
    // The first dispatch sees no height texture yet: the collider keeps its mesh's shape.
    for (int i = 0; i < c.vertices; ++i) ASSERT_EQ(deform.deformedPositions()[size_t(i)], positions[size_t(i)]);
    // The input records as the GPU holds them: 5 floats a vertex.
    std::vector<float> raw(size_t(c.vertices) * 5);
    deform.inputBuffer()->readBack(raw.data(), raw.size() * 4);
    for (int i = 0; i < c.vertices; ++i) {
        ASSERT_EQ(raw[size_t(i) * 5 + 0], positions[size_t(i)].x);
        ASSERT_EQ(raw[size_t(i) * 5 + 2], positions[size_t(i)].z);
        ASSERT_EQ(raw[size_t(i) * 5 + 3], uvs[size_t(i)].x);
    }

    frame();
    for (int i = 0; i < c.vertices; ++i) {
        const vec3 p = deform.deformedPositions()[size_t(i)];
        ASSERT_FLOAT_EQ(p.y, 1.0f) << i;
        ASSERT_EQ(p.x, positions[size_t(i)].x);
        ASSERT_EQ(p.z, positions[size_t(i)].z);
    }
    // The triangles and uvs stay; only positions move.
    EXPECT_EQ(mc.indices(), triangles);
    EXPECT_EQ(mc.uvs(), uvs);
    EXPECT_EQ(deform.runtimeMesh().indices(), triangles);
    EXPECT_EQ(deform.outputBuffer()->byteSize(), size_t(c.vertices) * 12);
    EXPECT_EQ(deform.inputBuffer()->byteSize(), size_t(c.vertices) * 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SnowColliderLoadTest,
                         ::testing::Values(LoadCase{63, 2}, LoadCase{64, 3}, LoadCase{32, 2}, LoadCase{31, 1}));

TEST_F(SnowColliderTest, RaysAndWheelsFollowAFreshRut) {
    SnowSetup setup;
    setup.collider = true;
    TerrainCamera& s = buildSnow(setup);
    SceneObject& box = pressBox("Box", vec3(1.0f, 0.0f, -1.0f), 0.1f, vec3(1.0f, 1.0f, 1.0f));
    // A wheel on a body held in place, out on the untouched snow.
    SceneObject& body = object("Body", vec3(-2.0f, 0.5f, -1.0f));
    auto& rb = add<Rigidbody>(body);
    rb.kinematic = true;
    SceneObject& w = object("Wheel", vec3(0.0f), &body);
    auto& wheel = add<WheelCollider>(w);
    wheel.radius = 0.2f;
    wheel.suspensionTravel = 0.3f;
    start();
    frame();
    EXPECT_NEAR(groundAt(1.0f, -1.0f), 0.0f, 1e-4f);  // nothing read back yet: the flat mesh

    frames(8);
    EXPECT_FLOAT_EQ(s.snowCollider->maxHeight(), 0.5f);
    const float top = 0.6f * 0.5f;
    EXPECT_NEAR(groundAt(-2.0f, 2.0f), top, 2e-3f);
    // Down by the pressed height (0.6 -> 0.2 of 0.5 m) under the box.
    EXPECT_NEAR(groundAt(1.0f, -1.0f), top - 0.2f, 4e-3f);
    // Every vertex of the collider is where a ray finds it, on and around the rut.
    for (const vec3& p : s.snowCollider->deformedPositions()) {
        if (std::abs(p.x) > 3.9f || std::abs(p.z) > 3.9f) continue;
        ASSERT_NEAR(groundAt(p.x, p.z), p.y, 1e-3f) << p.x << "," << p.z;
    }
    WheelHit hit;
    ASSERT_TRUE(wheel.groundHit(hit));
    EXPECT_NEAR(hit.point.y, top, 5e-3f);

    // The wheel moves into the rut: its contact goes down with the snow.
    for (int i = 0; i <= 30; ++i) {
        body.transform().setPosition(vec3(-2.0f + 0.1f * float(i), 0.5f, -1.0f));
        frame();
    }
    ASSERT_TRUE(wheel.groundHit(hit));
    EXPECT_NEAR(hit.point.y, top - 0.2f, 5e-3f);

    // The box goes; the snow stays pressed, and so does the collider.
    box.setActiveFlag(false);
    frames(4);
    EXPECT_NEAR(groundAt(1.0f, -1.0f), top - 0.2f, 4e-3f);
}
// The collider moves only the vertices under the part of the snow that changed, yet after a
// press that wanders far off every vertex stands where the snow state puts it.
TEST_F(SnowColliderTest, OnlyTheChangedPartMovesAndEveryVertexFollowsTheSnow) {
    SnowSetup setup;
    setup.collider = true;
    TerrainCamera& s = buildSnow(setup);
    SceneObject& box = pressBox("Box", vec3(-2.0f, 0.0f, -2.0f), 0.1f, vec3(1.0f, 1.0f, 1.0f));
    auto* mc = floor->findComponent<MeshCollider>();
    start();
    const std::vector<vec3> rest = mc->vertices();
    frames(PressedRegion::settleFrames + 6);
    const TerrainDeformCollider& deform = *s.snowCollider;
    EXPECT_GT(deform.lastVertexCount(), 0);
    EXPECT_LT(deform.lastVertexCount(), deform.vertexCount() / 3) << "the update covers only the pressed part";
    box.transform().localPosition = vec3(2.0f, box.transform().localPosition.y, 2.5f);
    frames(6);

    // Where every vertex should be: the state under its uv (bilinear, as the kernel samples it).
    const std::vector<vec4> state = pixels(*s.currentState());
    const int n = setup.texels;
    auto height = [&](vec2 uv) {
        const vec2 p = (vec2(1.0f) - uv) * float(n) - 0.5f;
        const ivec2 a(glm::floor(p));
        const vec2 f = p - vec2(a);
        auto at = [&](int x, int y) { return state[size_t(std::clamp(y, 0, n - 1) * n + std::clamp(x, 0, n - 1))].r; };
        return glm::mix(glm::mix(at(a.x, a.y), at(a.x + 1, a.y), f.x), glm::mix(at(a.x, a.y + 1), at(a.x + 1, a.y + 1), f.x), f.y);
    };
    const std::vector<vec2>& uvs = mc->uvs();
    int inOldRut = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const float expected = rest[i].y + height(uvs[i]) * setup.thickness;
        ASSERT_NEAR(mc->vertices()[i].y, expected, 1e-4f) << rest[i].x << "," << rest[i].z;
        if (std::abs(rest[i].x + 2.0f) < 0.4f && std::abs(rest[i].z + 2.0f) < 0.4f) {
            EXPECT_NEAR(mc->vertices()[i].y, 0.2f * setup.thickness, 2e-3f);
            ++inOldRut;
        }
    }
    EXPECT_GT(inOldRut, 0);
    EXPECT_NEAR(groundAt(2.0f, 2.5f), 0.2f * setup.thickness, 4e-3f);
    EXPECT_NEAR(groundAt(-2.0f, -2.0f), 0.2f * setup.thickness, 4e-3f);
    EXPECT_NEAR(groundAt(3.0f, -3.0f), 0.6f * setup.thickness, 2e-3f);
}

// The texture handed in frame k moves the collider in frame k+1, whichever of the floor and the
// snow camera comes first in the scene.
class SnowColliderLagTest : public SnowColliderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SnowColliderLagTest, MovesTheFrameAfterTheTextureIsHanded) {
    SnowSetup setup;
    setup.collider = true;
    setup.cameraFirst = GetParam();
    TerrainCamera& s = buildSnow(setup);
    SceneObject& box = pressBox("Box", vec3(-2.0f, 0.0f, -2.0f), 0.1f, vec3(1.0f, 1.0f, 1.0f));
    start();
    frames(3);
    for (int i = 0; i < 4; ++i) {
        const Texture* handed = s.snowCollider->heightMap;
        frame();
        ASSERT_EQ(s.snowCollider->lastDispatched(), handed) << "frame " << i;
        ASSERT_NE(s.snowCollider->heightMap, handed);
    }
    const vec3 next(1.5f, 0.0f, 1.5f);
    const float top = 0.6f * setup.thickness;
    EXPECT_NEAR(groundAt(next.x, next.z), top, 2e-3f);
    box.transform().localPosition = vec3(next.x, box.transform().localPosition.y, next.z);
    // The frame whose state first holds the press there: the collider follows in the next one.
    int waited = 0;
    do {
        frame();
        ASSERT_LT(++waited, 4);
    } while (stateAt(next).r > 0.5f);
    EXPECT_NEAR(groundAt(next.x, next.z), top, 2e-3f);
    frame();
    EXPECT_NEAR(groundAt(next.x, next.z), 0.1f, 4e-3f);
}

INSTANTIATE_TEST_SUITE_P(ObjectOrder, SnowColliderLagTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CameraFirst" : "FloorFirst"; });
}  // namespace
}  // namespace tarla::test
