/*
 * Keeps vertex lists, one shared index list and the sub-mesh ranges into it consistent while a
 * mesh is edited. Positions go in first, because the bounds come from them and setIndices asserts
 * its indices against them. The setters, clear and computeNormals end in changed(), which raises
 * the version that tells the backend its GPU copy is out of date; computeBounds alone does not.
 */
#include "shared/render/Mesh.h"
#include <algorithm>
#include <cassert>

namespace tarla {
Mesh::Mesh() = default;
Mesh::~Mesh() = default;
Mesh::Mesh(Mesh&&) noexcept = default;
Mesh& Mesh::operator=(Mesh&&) noexcept = default;

// version_ and gpu_ are left to their defaults, so the copy starts at version 1 with no GPU copy
// of its own.
Mesh::Mesh(const Mesh& other)
    : Asset(other),
      Referable(other),
      name(other.name),
      indexFormat(other.indexFormat),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = {};
    changed();
}

void Mesh::setVertices(std::span<const vec3> p) {
    positions_.assign(p.begin(), p.end());
    computeBounds();
    changed();
}
void Mesh::setNormals(std::span<const vec3> n) {
    normals_.assign(n.begin(), n.end());
    changed();
}
void Mesh::setUVs(std::span<const vec2> uv) {
    uvs_.assign(uv.begin(), uv.end());
    changed();
}
void Mesh::setColors(std::span<const vec4> c) {
    colors_.assign(c.begin(), c.end());
    changed();
}

void Mesh::setTriangles(std::span<const uint32_t> indices, int subMesh) {
    assert(indices.size() % 3 == 0);
    setIndices(indices, Topology::Triangles, subMesh);
}

void Mesh::setIndices(std::span<const uint32_t> indices, Topology topology, int subMesh) {
    // A number equal to the count appends a sub-mesh; numbers cannot be skipped.
    assert(subMesh >= 0 && subMesh <= subMeshCount());
    for (uint32_t i : indices) {
        (void)i;
        assert(i < positions_.size() && "set the vertices before the indices");
    }
    auto s = static_cast<size_t>(subMesh);
    if (s == subMeshes_.size()) {
        // The new range is empty and starts at the end of the list, so the replacement below
        // becomes a plain append.
        subMeshes_.push_back(SubMesh{static_cast<uint32_t>(indices_.size()), 0, topology});
    }
    SubMesh& sm = subMeshes_[s];
    // Replace this sub-mesh's range, shifting the ranges after it.
    auto start = indices_.begin() + sm.indexStart;
    indices_.erase(start, start + sm.indexCount);
    // The position is computed again because the erase invalidated start.
    indices_.insert(indices_.begin() + sm.indexStart, indices.begin(), indices.end());
    // Signed, since the range may shrink. With ranges (0, 6) and (6, 3), giving the first one 3
    // indices makes delta -3, and the second then starts at 3.
    auto delta = static_cast<int64_t>(indices.size()) - static_cast<int64_t>(sm.indexCount);
    sm.indexCount = static_cast<uint32_t>(indices.size());
    sm.topology = topology;
    for (size_t k = s + 1; k < subMeshes_.size(); ++k)
        subMeshes_[k].indexStart = static_cast<uint32_t>(subMeshes_[k].indexStart + delta);
    changed();
}

std::span<const uint32_t> Mesh::indicesOf(int subMesh) const {
    const SubMesh& sm = this->subMesh(subMesh);
    return std::span<const uint32_t>(indices_).subspan(sm.indexStart, sm.indexCount);
}

IndexFormat Mesh::effectiveIndexFormat() const {
    // At 65535 vertices the highest index is 65534, which still fits in 16 bits; one vertex more
    // switches to 32.
    return positions_.size() > 65535 ? IndexFormat::UInt32 : indexFormat;
}

void Mesh::computeNormals() {
    normals_.assign(positions_.size(), vec3(0.0f));
    for (const SubMesh& sm : subMeshes_) {
        if (sm.topology != Topology::Triangles) continue;
        // One or two leftover indices are ignored: a count of 7 gives two triangles.
        for (uint32_t i = sm.indexStart; i + 3 <= sm.indexStart + sm.indexCount; i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // Area-weighted: the cross product's length is twice the triangle's area.
            vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (vec3& n : normals_) {
        // Vertices in no triangle, or whose sums cancel out, have no direction; they get +y
        // instead of a division by zero.
        float len = glm::length(n);
        n = len > 1e-20f ? n / len : vec3(0.0f, 1.0f, 0.0f);
    }
    changed();
}

void Mesh::computeBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real position keeps the origin out of the box when the mesh lies away from
    // it.
    bounds_.min = bounds_.max = positions_[0];
    for (const vec3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}
}  // namespace tarla
