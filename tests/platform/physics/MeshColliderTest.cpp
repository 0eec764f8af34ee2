// Mesh colliders changed at run time: rays and bodies see the new shape at once, whether the
// triangles stayed (refit) or not (rebuild).
#include <gtest/gtest.h>
#include "GroundGrid.h"
#include "PhysicsScene.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"

namespace tarla::testing {
namespace {
// A flat 64 m ground of 65 × 65 vertices (8192 triangles: the tree has levels above its subtrees).
struct DeformableGround : ::testing::Test {
    DeformableGround() : grid(65, 64.0f) {
        mesh = &p.add<MeshCollider>(p.object("Ground", vec3(0.0f)));
        mesh->setMesh(grid.vertices, grid.indices, grid.uvs);
        p.start();
    }
    // Height seen by a ray straight down from `from` that is `reach` long; NaN for a miss.
    float heightAt(float x, float z, float from = 20.0f, float reach = 40.0f) const {
        RayHit hit;
        if (!Physics::castRay(vec3(x, from, z), vec3(0.0f, -1.0f, 0.0f), reach, Physics::allLayers, hit))
            return std::numeric_limits<float>::quiet_NaN();
        return hit.point.y;
    }
    PhysicsScene p;
    GroundGrid grid;
    MeshCollider* mesh;
};

enum class Change { WholeMesh, SomeVertices };
class GroundPatch : public DeformableGround, public ::testing::WithParamInterface<Change> {
protected:
    void apply(int x0, int z0, int x1, int z1, float height) {
        grid.raise(x0, z0, x1, z1, height);
        if (GetParam() == Change::WholeMesh) {
            mesh->setMesh(grid.vertices, grid.indices, grid.uvs);
            return;
        }
        for (int iz = z0; iz <= z1; ++iz) {
            const size_t first = size_t(grid.index(x0, iz));
            mesh->setVertices(first, std::span<const vec3>(&grid.vertices[first], size_t(x1 - x0 + 1)));
        }
    }
};
}  // namespace

TEST_P(GroundPatch, RaysSeeRaisedAndLoweredPatches) {
    apply(10, 20, 14, 24, 3.0f);
    EXPECT_NEAR(heightAt(12.3f, 22.4f), 3.0f, 1e-3f);
    // A short ray that ends above the old surface: only a tree refit above the patch's subtrees finds it.
    EXPECT_NEAR(heightAt(12.3f, 22.4f, 10.0f, 8.0f), 3.0f, 1e-3f);
    EXPECT_NEAR(heightAt(40.0f, 40.0f), 0.0f, 1e-3f) << "the rest stays";
    // From the side, under the old surface's bounds too.
    RayHit side;
    ASSERT_TRUE(Physics::castRay(vec3(0.0f, 2.0f, 22.3f), vec3(1.0f, 0.0f, 0.0f), side));
    EXPECT_NEAR(side.point.x, 9.0f + 2.0f / 3.0f, 1e-3f);

    apply(10, 20, 14, 24, -2.5f);
    EXPECT_NEAR(heightAt(12.3f, 22.4f), -2.5f, 1e-3f);
    apply(10, 20, 14, 24, 0.0f);
    EXPECT_NEAR(heightAt(12.3f, 22.4f), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isnan(heightAt(12.3f, 22.4f, 10.0f, 8.0f))) << "a lowered patch leaves nothing behind";
}

TEST_P(GroundPatch, BeyondTheDeformBoundsIsRebuilt) {
    mesh->setDeformBounds(vec3(0.0f, -0.5f, 0.0f), vec3(64.0f, 0.5f, 64.0f));
    apply(30, 30, 33, 33, 40.0f);
    EXPECT_NEAR(heightAt(31.5f, 31.5f, 60.0f, 100.0f), 40.0f, 1e-3f);
    apply(30, 30, 33, 33, 0.2f);
    EXPECT_NEAR(heightAt(31.5f, 31.5f), 0.2f, 1e-3f);
}

TEST_P(GroundPatch, ABodyRestingOnItIsLifted) {
    SceneObject& crate = p.object("Crate", vec3(32.0f, 1.0f, 32.0f));
    p.box(crate, vec3(1.0f));
    p.add<Rigidbody>(crate);
    p.scene->activate(crate);  // made after the scene started
    p.run(2.0f);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    for (int i = 1; i <= 30; ++i) {  // the ground rises 0.6 m over 0.6 s
        apply(28, 28, 36, 36, 0.02f * float(i));
        p.step();
    }
    p.run(1.0f);
    EXPECT_NEAR(crate.transform().position().y, 1.1f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ways, GroundPatch, ::testing::Values(Change::WholeMesh, Change::SomeVertices),
                         [](const auto& info) { return info.param == Change::WholeMesh ? "setMesh" : "setVertices"; });

TEST_F(DeformableGround, NewTrianglesReplaceTheOldMesh) {
    GroundGrid coarse(5, 16.0f);
    coarse.raise(0, 0, 4, 4, 1.5f);
    mesh->setMesh(coarse.vertices, coarse.indices, coarse.uvs);
    EXPECT_NEAR(heightAt(8.0f, 8.0f), 1.5f, 1e-3f);
    EXPECT_TRUE(std::isnan(heightAt(40.0f, 40.0f))) << "the old mesh is gone";
    mesh->setMesh({}, {});
    EXPECT_TRUE(std::isnan(heightAt(8.0f, 8.0f)));
    mesh->setMesh(grid.vertices, grid.indices, grid.uvs);
    EXPECT_NEAR(heightAt(40.0f, 40.0f), 0.0f, 1e-3f);
}

TEST(MeshCollider, GivenAfterTheSceneStarted) {
    PhysicsScene p;
    MeshCollider& mesh = p.add<MeshCollider>(p.object("Late", vec3(0.0f, 1.0f, 0.0f)));
    p.start();
    RayHit hit;
    EXPECT_FALSE(Physics::castRay(vec3(2.0f, 10.0f, 2.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    GroundGrid grid(3, 4.0f);
    mesh.setMesh(grid.vertices, grid.indices, grid.uvs);
    ASSERT_TRUE(Physics::castRay(vec3(2.0f, 10.0f, 2.0f), vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4f);
}
}  // namespace tarla::testing
