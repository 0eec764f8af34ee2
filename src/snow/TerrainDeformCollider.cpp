#include "snow/TerrainDeformCollider.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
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

    _vertCount = static_cast<int>(_meshCol->vertices().size());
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
}

void TerrainDeformCollider::update() {
    if (!_vertBufferIn) return;
    _vertCompute->dispatch(0, _vertLoad, 1, 1);
    _vertCompute->setTexture(0, "_SnowHeightTex", heightMap);
    _vertCompute->setFloat("_SnowMaxHeight", snowMaxHeight);

    _vertBufferOut->readBack(vDataOut);
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = vDataOut[i].position;

    _mesh->clear();
    _mesh->setVertices(positions);
    _mesh->setUVs(texcoords);
    _mesh->setNormals(normals);
    _mesh->setTriangles(triangles);
    // Same triangles, moved vertices: the world refits the region that moved, no rebuild.
    _meshCol->setMesh(_mesh->vertices(), _mesh->indices(), _mesh->uvs());
}

void TerrainDeformCollider::destroyed() {
    _vertBufferIn.reset();
    _vertBufferOut.reset();
}
}  // namespace tarla
