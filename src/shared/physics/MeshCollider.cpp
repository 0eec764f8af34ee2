/*
 * Holds a collider's own copy of a triangle mesh and tells the physics world how much of it
 * changed. Setters compare new data with the stored copy, then pass either a full change or just
 * the box of moved vertices through notify. UV edits send nothing, as they do not affect the
 * shape.
 */
#include "shared/physics/MeshCollider.h"
#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/render/MeshRenderer.h"

namespace tarla {
namespace {
// Starts inverted, so the first point added sets both corners.
struct MovedBox {
    vec3 min{std::numeric_limits<float>::max()};
    vec3 max{-std::numeric_limits<float>::max()};
    bool any = false;
    void add(vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
        any = true;
    }
};
}  // namespace

void MeshCollider::created() {
    // A mesh already set by code wins over the renderer's.
    if (meshFromRenderer && vertices_.empty())
        if (MeshRenderer* r = sceneObject().findComponent<MeshRenderer>())
            if (const Mesh* m = r->mesh()) {
                vertices_ = m->vertices();
                indices_.assign(m->indices().begin(), m->indices().end());
                if (m->uvs().size() == m->vertices().size()) uvs_ = m->uvs();
            }
    // Runs last, so the mesh is in place before the base class does its part of creation.
    Collider::created();
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    return g;
}

void MeshCollider::setMesh(std::span<const vec3> vertices, std::span<const uint32_t> indices, std::span<const vec2> uvs) {
    assert(indices.size() % 3 == 0);
    assert(uvs.empty() || uvs.size() == vertices.size());
    assert(std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < vertices.size(); }));
    // Sizes are compared first, so memcmp never reads past the stored indices.
    const bool sameTriangles = vertices.size() == vertices_.size() && indices.size() == indices_.size() &&
                               (indices.empty() || std::memcmp(indices.data(), indices_.data(), indices.size_bytes()) == 0);
    // Replaced on both paths: calling without UVs clears the old ones.
    uvs_.assign(uvs.begin(), uvs.end());
    if (!sameTriangles) {
        vertices_.assign(vertices.begin(), vertices.end());
        indices_.assign(indices.begin(), indices.end());
        notify(MeshChange{});
        return;
    }
    MovedBox moved;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i] == vertices_[i]) continue;
        // Both places count: a vertex going from y 0 to y 2 gives a box spanning 0 to 2.
        moved.add(vertices_[i]);
        moved.add(vertices[i]);
        vertices_[i] = vertices[i];
    }
    if (moved.any) notify(MeshChange{false, moved.min, moved.max});
}

void MeshCollider::setVertices(size_t first, std::span<const vec3> positions) {
    assert(first + positions.size() <= vertices_.size());
    MovedBox moved;
    for (size_t i = 0; i < positions.size(); ++i) {
        vec3& v = vertices_[first + i];
        if (v == positions[i]) continue;
        moved.add(v);
        moved.add(positions[i]);
        v = positions[i];
    }
    if (moved.any) notify(MeshChange{false, moved.min, moved.max});
}

void MeshCollider::setUVs(std::span<const vec2> uvs) {
    assert(uvs.empty() || uvs.size() == vertices_.size());
    uvs_.assign(uvs.begin(), uvs.end());
}

void MeshCollider::setDeformBounds(vec3 min, vec3 max) {
    hasDeformBounds_ = true;
    deformMin_ = glm::min(min, max);
    deformMax_ = glm::max(min, max);
    // The tree is built to cover these bounds, so new ones need a full change even though no
    // vertex moved.
    notify(MeshChange{});
}

vec2 MeshCollider::textureCoordAt(int triangle, vec3 weights) const {
    if (uvs_.empty() || triangle < 0 || size_t(triangle) >= triangleCount()) return vec2(0.0f);
    // Triangle 2 has its corners at indices 6, 7 and 8.
    const uint32_t* t = &indices_[size_t(triangle) * 3];
    return uvs_[t[0]] * weights.x + uvs_[t[1]] * weights.y + uvs_[t[2]] * weights.z;
}

void MeshCollider::notify(const MeshChange& change) {
    // Without a world or a handle the edit just stays in the stored arrays.
    if (PhysicsServer* server = physicsServer(); server && physicsHandle() != noPhysicsHandle) server->meshChanged(*this, change);
}
}  // namespace tarla
