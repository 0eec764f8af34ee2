#pragma once
#include <memory>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Material.h"
#include "shared/render/Mesh.h"
#include "shared/render/PrimitiveMesh.h"

namespace tarla {
// Draws a mesh with materials where its object is, in every camera. The mesh is an asset
// ("models/tractor.gltf", "models/tractor.gltf#Wheel"), a primitive made from the fields below
// ("primitive": "box" with "size"), or one given by code (setMesh). Sub-mesh i is drawn with
// material i (the last one for sub-meshes beyond the list); with no material at all the
// renderer's default lit material is used.
//
// material() makes this renderer its own copy of its material on first access, as engines do,
// so changing it changes only this object; baseMaterial() is the asset every user shares.
class MeshRenderer : public Component {
public:
    Mesh* meshAsset = nullptr;
    std::vector<Material*> materials;
    PrimitiveShape primitive = PrimitiveShape::None;
    vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 0;
    int rings = 0;
    int seed = 1;
    float hills = 4.0f;
    // Drawn into the sun's shadow map (when its materials are opaque). Ground that only
    // receives shadows, such as a level's wide floor, saves the work with false.
    bool castShadows = true;

    static void describe(Describe<MeshRenderer>& d) {
        d.field("mesh", &MeshRenderer::meshAsset);
        d.field("materials", &MeshRenderer::materials);
        d.field("primitive", &MeshRenderer::primitive,
                {"none", "box", "plane", "cylinder", "sphere", "capsule", "terrain"});
        d.field("size", &MeshRenderer::size);
        d.field("radius", &MeshRenderer::radius);
        d.field("height", &MeshRenderer::height);
        d.field("segments", &MeshRenderer::segments);
        d.field("rings", &MeshRenderer::rings);
        d.field("seed", &MeshRenderer::seed);
        d.field("hills", &MeshRenderer::hills);
        d.field("castShadows", &MeshRenderer::castShadows);
    }

    void created();
    void destroyed();

    // What it draws: the mesh given by code, else the asset, else its primitive (made on first
    // use, so physics can read it without a renderer). Null when there is none.
    Mesh* mesh();
    // Draws this mesh instead (not owned; null goes back to the asset or primitive).
    void setMesh(Mesh* mesh) { codeMesh_ = mesh; }
    // Throws away the primitive made from the fields, so the next use makes it anew.
    void rebuildPrimitive() { primitiveMesh_.reset(); }

    // The material asset of slot `index`, or null.
    Material* baseMaterial(int index = 0) const;
    void setBaseMaterial(Material* material, int index = 0);
    // This renderer's own copy of slot `index`, made on first access; null when the slot has
    // no material.
    Material* material(int index = 0);
    int materialCount() const { return static_cast<int>(materials.size()); }
    // What the renderer draws sub-mesh `subMesh` with: the copy if one was made, else the asset
    // (null when there is no material).
    const Material* drawMaterial(int subMesh) const;

    // Every created renderer of the running scene, in creation order.
    static const std::vector<MeshRenderer*>& all();

private:
    Mesh* codeMesh_ = nullptr;
    std::unique_ptr<Mesh> primitiveMesh_;
    std::vector<std::unique_ptr<Material>> instances_;  // by slot, made on first access
};
}  // namespace tarla
