#pragma once
#include <string>

namespace tarla {
// Kinds of asset a component field can name. The scene loader resolves the name (a path under
// assets/, such as "ui/lock.png" or "materials/snow.json") to the one shared asset object.
enum class AssetKind : unsigned char {
    Sprite,
    Texture,
    Material,
    Shader,
    Mesh,
    ComputeProgram,
    AudioClip,
    Font,
    Prefab,
    Count
};

const char* assetKindName(AssetKind kind);

class Asset {
public:
    virtual ~Asset() = default;
    // Path under assets/, as written in the scene.
    std::string path;
    // What the dump shows for it.
    virtual std::string shownName() const { return path; }
};
}  // namespace tarla
