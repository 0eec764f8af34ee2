#pragma once
#include <memory>
#include <string>
#include <vector>
#include "shared/DataResult.h"
#include "shared/Math.h"
#include "shared/render/AssetPath.h"
#include "shared/render/Mesh.h"

namespace tarla::gles {
class AssetCache;

// What a glTF 2.0 file holds that the game uses: meshes (a sub-mesh per primitive, texture
// coordinates flipped to the renderer's bottom-up convention), the node tree with local
// transforms, and the base colour of each material. Positions, normals and transforms are in
// the game's left-handed axes (glTF's X mirrored), triangle strips become lists.
struct GltfModel {
    struct Node {
        std::string name;
        int parent = -1;
        mat4 local{1.0f};
        int mesh = -1;
    };
    struct MaterialInfo {
        std::string name;
        vec4 baseColor{1.0f};
        std::string baseColorTexture;  // asset path, empty when none
    };
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::vector<int>> subMeshMaterials;  // per mesh, per sub-mesh: material index or -1
    std::vector<Node> nodes;                          // parents before children
    std::vector<MaterialInfo> materials;

    mat4 worldMatrix(int node) const;
};

// A .gltf (with its .bin files or data URIs) or .glb file under the assets root. Buffers and
// images it names must lie under the assets root too.
DataResult<GltfModel> loadGltfModel(AssetCache& assets, const std::string& path);

// A mesh asset from glTF: "models/car.gltf" is every mesh of the scene placed by its nodes in
// one mesh; "models/car.gltf#Wheel" is the mesh named Wheel as it is in the file.
DataResult<std::unique_ptr<Mesh>> loadGltfMesh(AssetCache& assets, const std::string& path);
}  // namespace tarla::gles
