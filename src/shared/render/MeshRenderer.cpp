/*
 * Decides which mesh and materials a renderer draws with, and keeps it listed in its scene between
 * created and destroyed. Materials live in two lists indexed by slot: the shared assets, and this
 * renderer's own copies. material() fills the second list on demand, setBaseMaterial() drops the
 * copy for its slot, and drawMaterial() prefers a copy where one exists.
 */
#include "shared/render/MeshRenderer.h"
#include <algorithm>
#include "shared/Scene.h"

namespace tarla {
void MeshRenderer::created() { sceneObject().scene().instances().meshRenderers.push_back(this); }

void MeshRenderer::destroyed() {
    SceneInstances::remove(sceneObject().scene().instances().meshRenderers, this);
    instances_.clear();
    primitiveMesh_.reset();
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return SceneInstances::running().meshRenderers; }

Mesh* MeshRenderer::mesh() {
    if (codeMesh_) return codeMesh_;
    if (meshAsset) return meshAsset;
    if (primitive == PrimitiveShape::None) return nullptr;
    // The built mesh is kept, so later edits to size, radius and the other fields show only after
    // rebuildPrimitive().
    if (!primitiveMesh_) {
        PrimitiveParams p;
        p.shape = primitive;
        p.size = size;
        p.radius = radius;
        p.height = height;
        p.segments = segments;
        p.rings = rings;
        p.seed = static_cast<uint32_t>(seed);
        p.hills = hills;
        primitiveMesh_ = std::make_unique<Mesh>(makePrimitive(p));
    }
    return primitiveMesh_.get();
}

Material* MeshRenderer::baseMaterial(int index) const {
    return index >= 0 && index < materialCount() ? materials[static_cast<size_t>(index)] : nullptr;
}

void MeshRenderer::setBaseMaterial(Material* m, int index) {
    if (index < 0) return;
    auto i = static_cast<size_t>(index);
    if (i >= materials.size()) materials.resize(i + 1, nullptr);
    materials[i] = m;
    // A new asset replaces the copy made from the old one.
    if (i < instances_.size()) instances_[i].reset();
}

Material* MeshRenderer::material(int index) {
    Material* shared = baseMaterial(index);
    if (!shared) return nullptr;
    auto i = static_cast<size_t>(index);
    // The copies list may be shorter than the materials list until a slot is first asked for.
    // Growing it moves only the owning pointers, so materials handed out earlier stay where they
    // are.
    if (i >= instances_.size()) instances_.resize(materials.size());
    if (!instances_[i]) {
        instances_[i] = shared->clone();
        instances_[i]->path = shared->path + " (instance)";
    }
    return instances_[i].get();
}

const Material* MeshRenderer::drawMaterial(int subMesh) const {
    if (materials.empty()) return nullptr;
    // With two materials, sub-mesh 5 uses slot 1 and a negative number uses slot 0.
    auto i = std::min(static_cast<size_t>(std::max(subMesh, 0)), materials.size() - 1);
    if (i < instances_.size() && instances_[i]) return instances_[i].get();
    return materials[i];
}
}  // namespace tarla
