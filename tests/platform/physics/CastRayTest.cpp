// Physics::castRay on real Bullet: layer masks, triggers, which collider of a body, and the
// texture coordinate of a mesh hit.
#include <gtest/gtest.h>
#include "GroundGrid.h"
#include "PhysicsScene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"

namespace tarla::testing {
namespace {
// A layer number is not a mask: Snow at 3 gives 1 << 3 = 8, while a bare 3 would select layers 0
// and 1.
PhysicsSettings layeredSettings() {
    PhysicsSettings s;
    s.layerNames[1] = "Ground";
    s.layerNames[3] = "Snow";
    return s;
}

// A snow slab at height 2 over a ground slab at height 0, and a trigger above both.
struct Slabs : ::testing::Test {
    // Boxes are placed by centre and full size, so a centre at -0.5 puts the ground's top at 0 and
    // one at 1.5 puts the snow's top at 2. The zone spans 3.5 to 4.5.
    Slabs() {
        ground = &p.box(p.object("Ground", vec3(0.0f, -0.5f, 0.0f)), vec3(10.0f, 1.0f, 10.0f));
        ground->layer = Physics::layerIndex("Ground");
        snow = &p.box(p.object("Snow", vec3(0.0f, 1.5f, 0.0f)), vec3(10.0f, 1.0f, 10.0f));
        snow->layer = Physics::layerIndex("Snow");
        zone = &p.box(p.object("Zone", vec3(0.0f, 4.0f, 0.0f)), vec3(10.0f, 1.0f, 10.0f));
        zone->triggerVolume = true;
        // Started last, once the layers and the trigger flag are set.
        p.start();
    }
    // Members are initialised before the constructor body, so the layer names are in place when
    // layerIndex looks them up.
    PhysicsScene p{layeredSettings()};
    BoxCollider* ground;
    BoxCollider* snow;
    BoxCollider* zone;
};

struct MaskCase {
    const char* name;
    // Empty stands for all layers, not for none.
    std::vector<std::string_view> layers;
    const char* expected;  // nullptr: miss
    // Top of the slab that should be hit; not read for a miss.
    float height;
};
class CastRayMask : public Slabs, public ::testing::WithParamInterface<MaskCase> {};
}  // namespace

TEST_P(CastRayMask, HitsTheFirstColliderInTheMask) {
    const MaskCase& c = GetParam();
    LayerMask mask = c.layers.empty() ? Physics::allLayers : 0;
    for (std::string_view name : c.layers) mask |= LayerMask(1) << Physics::layerIndex(name);
    RayHit hit;
    // The trigger zone also lies in the ray's way, with its top at 4.5, yet no case expects it:
    // this call does not ask for triggers.
    const bool any = Physics::castRay(vec3(1.0f, 10.0f, 2.0f), vec3(0.0f, -1.0f, 0.0f), 50.0f, mask, hit);
    if (!c.expected) {
        EXPECT_FALSE(any);
        return;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.collider->sceneObject().name, c.expected);
    EXPECT_NEAR(hit.point.y, c.height, 1e-3f);
    // The ray starts at 10, so the snow is 8 away and the ground 10.
    EXPECT_NEAR(hit.distance, 10.0f - c.height, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // A box has no triangles to number, so the index is -1.
    EXPECT_EQ(hit.triangle, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CastRayMask,
                         ::testing::Values(MaskCase{"allLayers", {}, "Snow", 2.0f}, MaskCase{"GroundOnly", {"Ground"}, "Ground", 0.0f},
                                           MaskCase{"SnowAndGround", {"Snow", "Ground"}, "Snow", 2.0f},
                                           MaskCase{"DefaultOnly", {"Default"}, nullptr, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same ray is cast twice. By default it passes through the zone to the snow; with
// TriggerQuery::Collide the zone, being higher, is the first hit.
TEST_F(Slabs, TriggersOnlyWhenAsked) {
    RayHit hit;
    ASSERT_TRUE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), 50.0f, Physics::allLayers, hit));
    EXPECT_EQ(hit.collider, snow);
    ASSERT_TRUE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), 50.0f, Physics::allLayers, hit,
                                 TriggerQuery::Collide));
    EXPECT_EQ(hit.collider, zone);
}

TEST_F(Slabs, MaxDistanceAndDirection) {
    RayHit hit;
    // The snow's top is 8 below the start, so a reach of 7.9 stops 0.1 short of it.
    EXPECT_FALSE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), 7.9f, Physics::allLayers, hit));
    EXPECT_FALSE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f), 50.0f, Physics::allLayers, hit));
    // Not of unit length: still a direction.
    ASSERT_TRUE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, -5.0f, 0.0f), hit));
    // The distance is in world units, not in multiples of the given vector, which would be 8 / 5 =
    // 1.6.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

// The mast has a collider but no Rigidbody of its own, so it belongs to the body of its parent. A
// hit must still name the mast's own collider, and the mask must go by that collider's layer and
// not by the cart's.
TEST(CastRay, TellsWhichColliderOfABodyAndItsLayer) {
    PhysicsScene p(layeredSettings());
    SceneObject& cart = p.object("Cart", vec3(0.0f, 0.0f, 0.0f));
    Rigidbody& body = p.add<Rigidbody>(cart);
    body.hasGravity = false;
    p.box(cart, vec3(2.0f, 1.0f, 2.0f));
    SceneObject& mast = p.object("Mast", vec3(3.0f, 0.0f, 0.0f), &cart);
    // Four high and centred on 0, the mast ends at 2. It spans x from 2.75 to 3.25, clear of the
    // cart's box, which ends at 1, so each ray below can meet only one of them.
    BoxCollider& mastBox = p.box(mast, vec3(0.5f, 4.0f, 0.5f));
    mastBox.layer = Physics::layerIndex("Snow");
    p.start();
    RayHit hit;
    ASSERT_TRUE(Physics::castRay(vec3(3.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, &mastBox);
    EXPECT_EQ(hit.ownerBody(), &body);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    ASSERT_TRUE(Physics::castRay(vec3(0.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, cart.findComponent<BoxCollider>());
    // The mast's layer is masked out: the ray goes on past it to nothing.
    EXPECT_FALSE(Physics::castRay(vec3(3.0f, 10.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), 50.0f, Physics::maskOf({"Default"}), hit));
}

namespace {
struct UvCase {
    vec2 where;  // x, z over the mesh
};
class MeshTextureCoord : public ::testing::TestWithParam<UvCase> {};
}  // namespace

// A 10 m grid placed at (100, 5, -50) and scaled twice: its UVs run 0..1 over 20 m.
TEST_P(MeshTextureCoord, IsInterpolatedAtTheHit) {
    PhysicsScene p;
    GroundGrid grid(11, 10.0f);
    SceneObject& o = p.object("Field", vec3(100.0f, 5.0f, -50.0f));
    // Doubles the 10 m grid to 20 m in the world. Texture coordinates belong to the vertices and
    // do not change, hence the division by 20 below.
    o.transform().localScale = vec3(2.0f);
    MeshCollider& mesh = p.add<MeshCollider>(o);
    mesh.setMesh(grid.vertices, grid.indices, grid.uvs);
    p.start();
    // An offset in world metres from the grid's corner, from 0 to 20: 7.77 should give 7.77 / 20 =
    // 0.3885.
    const vec2 w = GetParam().where;
    RayHit hit;
    ASSERT_TRUE(Physics::castRay(vec3(100.0f + w.x, 20.0f, -50.0f + w.y), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    // Unlike a box, a mesh reports which triangle was hit.
    EXPECT_GE(hit.triangle, 0);
    EXPECT_NEAR(hit.textureCoord.x, w.x / 20.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, w.y / 20.0f, 1e-4f);
    // The weights of the triangle's three corners; interpolating the coordinates relies on their
    // sum being 1.
    const vec3 b = hit.barycentric;
    EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-5f);
}

// The points take in the middle of the field, spots close to its edges and uneven fractions, so a
// coordinate snapped to a vertex would show.
INSTANTIATE_TEST_SUITE_P(Points, MeshTextureCoord,
                         ::testing::Values(UvCase{{0.3f, 0.7f}}, UvCase{{10.0f, 10.0f}}, UvCase{{19.9f, 0.1f}},
                                           UvCase{{7.77f, 13.13f}}, UvCase{{1.0f, 1.9f}}));
}  // namespace tarla::testing

namespace tarla::testing {
// A kinematic platform carrying a mesh: the ray reports the mesh collider of the body and its UVs.
TEST(CastRay, MeshOnAKinematicBody) {
    PhysicsScene p;
    GroundGrid grid(5, 4.0f);
    SceneObject& platform = p.object("Platform", vec3(10.0f, 2.0f, 0.0f));
    p.add<Rigidbody>(platform).kinematic = true;
    // A second collider on the same body, so the hit has to pick the right one. It spans x 11.5 to
    // 12.5 and its top is at 1.5, below the deck and off the ray at x = 11.
    p.box(platform, vec3(1.0f)).center = vec3(2.0f, -1.0f, 2.0f);
    MeshCollider& deck = p.add<MeshCollider>(platform);
    deck.setMesh(grid.vertices, grid.indices, grid.uvs);
    p.start();
    RayHit hit;
    ASSERT_TRUE(Physics::castRay(vec3(11.0f, 10.0f, 3.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, &deck);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // The ray is 1 and 3 metres from the corner of a 4 m grid: 1 / 4 = 0.25 and 3 / 4 = 0.75.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    platform.transform().localPosition.y = 3.0f;  // lifted by code: the body follows at the next step
    // The step has to come before the next ray, since it carries the new transform over to the
    // body.
    p.step();
    ASSERT_TRUE(Physics::castRay(vec3(11.0f, 10.0f, 3.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
}
}  // namespace tarla::testing
