#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/MeshCollider.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Mesh.h"
#include "shared/render/PixelRect.h"
#include "shared/render/Texture.h"
#include "snow/VertexRecords.h"

namespace tarla {
class TerrainCamera;

// Makes the snow's collision mesh follow the visible snow: every frame kernel 0 of
// `_vertCompute` moves each vertex by the snow height under it, the positions are read back and
// handed to the mesh collider with the triangles unchanged, so the physics world refits only
// the part of its tree that moved. The snow height camera feeds it the state texture and the
// snow's maximum height every frame.
class TerrainDeformCollider : public Component {
public:
    ComputeProgram* _vertCompute = nullptr;
    Texture* heightMap = nullptr;
    TerrainCamera* snowController = nullptr;

    static void describe(Describe<TerrainDeformCollider>& d);

    void firstFrame();
    void update();
    void destroyed();

    // The texture handed in frame k is the one the dispatch of frame k+1 reads, whether this
    // component updates before or after the snow height camera in the frame.
    void SetHeightTexture(Texture* tex);
    void SetMaxHeight(float max) { snowMaxHeight = max; }
    // Right after SetHeightTexture: the texels of the new texture that may differ from the one
    // handed before it. The collider then moves only the vertices that sample them; without it
    // (or when the chain of textures breaks) every vertex.
    void setChangedTexels(const PixelRect& texels) { latest_.change = texels; }
    // The snow window moved: every texture handed so far changed everywhere, so the next
    // dispatches move every vertex.
    void heightsMovedEverywhere() {
        latest_.change.reset();
        earlier_.change.reset();
    }

    static constexpr int _warpSize = 32;
    // Thread groups for a mesh of `vertexCount` vertices: one more than the whole groups.
    static int groupsFor(int vertexCount) { return vertexCount / _warpSize + 1; }

    // For tests and the bench.
    int vertexCount() const { return _vertCount; }
    int vertexLoad() const { return _vertLoad; }
    float maxHeight() const { return snowMaxHeight; }
    const std::vector<vec3>& deformedPositions() const { return positions; }
    const GpuBuffer* inputBuffer() const { return _vertBufferIn.get(); }
    const GpuBuffer* outputBuffer() const { return _vertBufferOut.get(); }
    // The texture the last dispatch read.
    const Texture* lastDispatched() const { return dispatched_; }
    // The run-time mesh with the current positions.
    const Mesh& runtimeMesh() const;
    // The vertices the last update moved: [first, first + count).
    int lastFirstVertex() const { return lastSpan_.first; }
    int lastVertexCount() const { return lastSpan_.count; }

private:
    std::vector<VertexInput> vData;
    std::vector<VertexOutput> vDataOut;
    std::vector<vec2> texcoords;
    std::vector<vec3> normals;
    std::vector<vec3> positions;
    std::vector<uint32_t> triangles;
    MeshCollider* _meshCol = nullptr;
    std::unique_ptr<Mesh> _mesh;
    std::unique_ptr<GpuBuffer> _vertBufferIn;
    std::unique_ptr<GpuBuffer> _vertBufferOut;
    struct Span {
        int first = 0;
        int count = 0;
    };
    // The vertices whose samples of a texture of `size` texels touch `texels`.
    Span spanUnder(const PixelRect& texels, ivec2 size);

    float snowMaxHeight = 0.0f;
    // A height texture as it was handed: in which frame, with the maximum height of then, the
    // texture handed before it and where the two may differ.
    struct Handed {
        const Texture* texture = nullptr;
        const Texture* before = nullptr;
        std::optional<PixelRect> change;
        float maxHeight = 0.0f;
        int frame = -1;
    };
    // The last two frames' textures: a dispatch reads the one handed in the latest earlier frame.
    Handed latest_;
    Handed earlier_;
    const Texture* dispatched_ = nullptr;
    float dispatchedMaxHeight_ = 0.0f;
    int dispatches_ = 0;
    Span lastSpan_;
    // Each vertex's texel of the height texture (for the size it was worked out for).
    std::vector<ivec2> texelOf_;
    ivec2 texelsFor_{0};
    int _vertCount = 0;
    int _vertLoad = 0;
};
}  // namespace tarla
