#include "snow/TerrainDeformCollider.h"
#include <cstdint>
#include <limits>
#include <string>
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/MeshRenderer.h"
#include "snow/TerrainCamera.h"

namespace tarla {
void TerrainDeformCollider::describe(Describe<TerrainDeformCollider>& d) {
    d.field("_vertCompute", &TerrainDeformCollider::_vertCompute).required();
    d.field("heightMap", &TerrainDeformCollider::heightMap);
    d.field("snowController", &TerrainDeformCollider::snowController);
}

void TerrainDeformCollider::firstFrame() {
    _meshCol = sceneObject().findComponent<MeshCollider>();
    _mesh = std::make_unique<Mesh>();
    _mesh->name = "deformed snow";
    if (!_meshCol) {
        // A scene-authoring fault: said once, and the collider does nothing.
        Log::error("TerrainDeformCollider on " + sceneObject().name + ": the object has no MeshCollider");
        return;
    }

    // The buffers are sized in bytes as ints: a mesh past that is refused, not wrapped round.
    const uint64_t vertices = _meshCol->vertices().size();
    if (vertices > uint64_t(std::numeric_limits<int>::max()) / sizeof(VertexInput)) {
        Log::error("TerrainDeformCollider on " + sceneObject().name + ": the mesh's " + std::to_string(vertices) +
                   " vertices are more than a GPU buffer holds");
        return;
    }
    _vertCount = static_cast<int>(vertices);
    _vertLoad = groupsFor(_vertCount);
    // Without a GPU (runs that do not render) the collider keeps the shape of its mesh.
    if (!render::currentGpu() || _vertCount == 0) return;

    _vertBufferIn = std::make_unique<GpuBuffer>(_vertCount, static_cast<int>(sizeof(VertexInput)));
    _vertBufferOut = std::make_unique<GpuBuffer>(_vertCount, static_cast<int>(sizeof(VertexOutput)));
    vData.resize(static_cast<size_t>(_vertCount));
    vDataOut.resize(static_cast<size_t>(_vertCount));

    positions = _meshCol->vertices();
    triangles = _meshCol->indices();
    texcoords = _meshCol->uvs();
    texcoords.resize(positions.size());
    // The collider keeps no normals: those of the mesh it was made from, when it was a drawn one.
    const MeshRenderer* r = sceneObject().findComponent<MeshRenderer>();
    const Mesh* drawn = r ? const_cast<MeshRenderer*>(r)->mesh() : nullptr;
    if (drawn && drawn->normals().size() == positions.size()) normals = drawn->normals();
    else normals.assign(positions.size(), vec3(0.0f, 1.0f, 0.0f));

    for (size_t i = 0; i < positions.size(); ++i) vData[i] = VertexInput{positions[i], texcoords[i]};
    for (size_t i = 0; i < positions.size(); ++i) vDataOut[i] = VertexOutput{positions[i]};

    _vertBufferIn->upload(vData);
    _vertBufferOut->upload(vDataOut);
    _vertCompute->setBuffer(0, "vertexBuffer", _vertBufferIn.get());
    _vertCompute->setBuffer(0, "vertexBufferOut", _vertBufferOut.get());
    _vertCompute->setTexture(0, "heightMap", heightMap);
    // A texture set in the scene counts as handed now: the next frame's dispatch reads it.
    if (heightMap && !latest_.texture) latest_ = Handed{heightMap, nullptr, std::nullopt, snowMaxHeight, Time::frameNumber()};
}

void TerrainDeformCollider::SetHeightTexture(Texture* tex) {
    const int now = Time::frameNumber();
    if (latest_.frame != now) earlier_ = latest_;
    latest_ = Handed{tex, heightMap, std::nullopt, snowMaxHeight, now};
    heightMap = tex;
}

void TerrainDeformCollider::update() {
    if (!_vertBufferIn) return;
    // The texture handed in the latest frame before this one: its content is that frame's
    // finished snow state, which this frame's render does not touch.
    const Handed& use = latest_.frame < Time::frameNumber() ? latest_ : earlier_;
    lastSpan_ = Span{};
    if (!use.texture) return;
    // What changed since the last dispatch: where this texture differs from the one the last
    // dispatch read, when that is known; else every vertex.
    Span span{0, _vertCount};
    const bool chained = dispatches_ >= 1 && use.change && use.before && use.before == dispatched_ &&
                         use.maxHeight == dispatchedMaxHeight_;
    if (chained) span = spanUnder(*use.change, {use.texture->width(), use.texture->height()});
    _vertCompute->setTexture(0, "_SnowHeightTex", use.texture);
    _vertCompute->setFloat("_SnowMaxHeight", use.maxHeight);
    if (span.count > 0) {
        _vertCompute->setInt("_FirstVertex", span.first);
        _vertCompute->dispatch(0, span.count == _vertCount ? _vertLoad : groupsFor(span.count), 1, 1);
    }
    ++dispatches_;
    dispatched_ = use.texture;
    dispatchedMaxHeight_ = use.maxHeight;

    lastSpan_ = span;
    if (span.count == 0) return;
    const auto first = size_t(span.first), count = size_t(span.count);
    _vertBufferOut->readBack(&vDataOut[first], count * sizeof(VertexOutput), first * sizeof(VertexOutput));
    for (size_t i = first; i < first + count; ++i) positions[i] = vDataOut[i].position;
    // Same triangles, moved vertices: the world refits the region that moved, no rebuild.
    _meshCol->setVertices(first, std::span<const vec3>(positions).subspan(first, count));
}

TerrainDeformCollider::Span TerrainDeformCollider::spanUnder(const PixelRect& texels, ivec2 size) {
    if (texelsFor_ != size) {
        // The kernel samples (1 - uv) bilinearly: a vertex reads its texel and the next ones.
        texelOf_.resize(texcoords.size());
        for (size_t i = 0; i < texcoords.size(); ++i)
            texelOf_[i] = ivec2(glm::floor((vec2(1.0f) - texcoords[i]) * vec2(size) - 0.5f));
        texelsFor_ = size;
    }
    const PixelRect reach{texels.x - 1, texels.y - 1, texels.width + 1, texels.height + 1};
    int first = -1, last = -1;
    for (size_t i = 0; i < texelOf_.size(); ++i) {
        if (!reach.contains(texelOf_[i])) continue;
        if (first < 0) first = int(i);
        last = int(i);
    }
    return first < 0 ? Span{} : Span{first, last - first + 1};
}

const Mesh& TerrainDeformCollider::runtimeMesh() const {
    // Filled when asked: the collider itself needs only the positions.
    _mesh->clear();
    _mesh->setVertices(positions);
    _mesh->setUVs(texcoords);
    _mesh->setNormals(normals);
    _mesh->setTriangles(triangles);
    return *_mesh;
}

void TerrainDeformCollider::destroyed() {
    _vertBufferIn.reset();
    _vertBufferOut.reset();
}
}  // namespace tarla
