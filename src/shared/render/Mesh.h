#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/GpuResource.h"
#include "shared/render/Referable.h"
#include "shared/render/Topology.h"

namespace tarla {
struct Bounds {
    vec3 min{0.0f};
    vec3 max{0.0f};
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
};

enum class IndexFormat : unsigned char { UInt16, UInt32 };

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    Topology topology = Topology::Triangles;
};

// A run-time mesh: positions with optional normals, texture coordinates and colours, and
// indices in sub-meshes. The CPU copy stays (physics reads it); the GPU copy follows at the
// next draw after a change. Clear keeps the allocated memory, so a mesh refilled every frame
// allocates nothing once it has reached its size.
class Mesh : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::Mesh;
    Mesh();
    ~Mesh() override;
    Mesh(Mesh&&) noexcept;
    Mesh& operator=(Mesh&&) noexcept;
    Mesh(const Mesh& other);  // copies the data, not the GPU copy

    std::string name;

    void clear();
    void setVertices(std::span<const vec3> positions);
    void setNormals(std::span<const vec3> normals);
    void setUVs(std::span<const vec2> uvs);
    void setColors(std::span<const vec4> colors);
    // Triangle indices of sub-mesh `subMesh` (made if it is the next one).
    void setTriangles(std::span<const uint32_t> indices, int subMesh = 0);
    void setIndices(std::span<const uint32_t> indices, Topology topology, int subMesh = 0);
    void computeNormals();
    void computeBounds();

    // 16-bit indices unless the mesh has more than 65535 vertices or this is set to UInt32.
    IndexFormat indexFormat = IndexFormat::UInt16;
    IndexFormat effectiveIndexFormat() const;

    const std::vector<vec3>& vertices() const { return positions_; }
    const std::vector<vec3>& normals() const { return normals_; }
    const std::vector<vec2>& uvs() const { return uvs_; }
    const std::vector<vec4>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // The indices of one sub-mesh.
    std::span<const uint32_t> indicesOf(int subMesh) const;
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const SubMesh& subMesh(int i) const { return subMeshes_.at(static_cast<size_t>(i)); }
    const Bounds& bounds() const { return bounds_; }

    // Backend: the GPU copy and whether the data changed since it was made.
    uint64_t version() const { return version_; }
    GpuResource* gpuResource() const { return liveResource(gpu_.get()); }
    void setGpuResource(std::unique_ptr<GpuResource> r) const { gpu_ = std::move(r); }

private:
    void changed() { ++version_; }
    std::vector<vec3> positions_;
    std::vector<vec3> normals_;
    std::vector<vec2> uvs_;
    std::vector<vec4> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};
}  // namespace tarla
