#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "shared/physics/Collider.h"

namespace tarla {
struct MeshChange;

// A triangle mesh to collide with (ground, snow, ramps), given by code. Static, or on a
// kinematic body; a dynamic body ignores it. Ray hits on it report the triangle and the texture
// coordinate there.
//
// Changing it at run time: setMesh with the same triangles (only positions moved) and
// setVertices only refit the part of the world's tree that moved; new triangles rebuild it.
// Moves stay cheap as long as vertices stay inside the deform bounds (setDeformBounds).
class MeshCollider : public Collider {
public:
    // Scene data: take the mesh (and its UVs) of the MeshRenderer on the same object when the
    // collider is created, so that a drawn surface and its collider are one mesh.
    bool meshFromRenderer = false;

    static void describe(Describe<MeshCollider>& d) {
        describeCollider(d);
        d.field("meshFromRenderer", &MeshCollider::meshFromRenderer);
    }
    void created();
    ColliderGeometry geometry() const override;

    // Copies the mesh in. indices: three per triangle, each < vertices.size(); uvs: none, or one per vertex.
    void setMesh(std::span<const vec3> vertices, std::span<const uint32_t> indices, std::span<const vec2> uvs = {});
    // Moves vertices [first, first + positions.size()) to new places; the triangles stay.
    void setVertices(size_t first, std::span<const vec3> positions);
    void setUVs(std::span<const vec2> uvs);
    // The mesh-local box vertices may later move within (for ground that is dug or piled up). The
    // world's tree is built to cover it, so moves inside it never rebuild. Unset: the mesh's bounds
    // with a margin.
    void setDeformBounds(vec3 min, vec3 max);

    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<vec2>& uvs() const { return uvs_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool hasDeformBounds() const { return hasDeformBounds_; }
    vec3 deformMin() const { return deformMin_; }
    vec3 deformMax() const { return deformMax_; }

    // The texture coordinate at `weights` (barycentric) in triangle `triangle`; zero without UVs.
    vec2 textureCoordAt(int triangle, vec3 weights) const;

private:
    void notify(const MeshChange& change);

    std::vector<vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<vec2> uvs_;
    bool hasDeformBounds_ = false;
    vec3 deformMin_{0.0f};
    vec3 deformMax_{0.0f};
};
}  // namespace tarla
