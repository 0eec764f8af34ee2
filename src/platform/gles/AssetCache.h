#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "platform/gles/ShaderSource.h"
#include "shared/Asset.h"
#include "shared/render/AssetPath.h"

namespace tarla {
class ComputeProgram;
class Font;
class Material;
class Mesh;
class Shader;
class TextureRegion;
class Texture;
}  // namespace tarla

namespace tarla::gles {
class GlesDevice;

// The render assets loaded from one assets root, each loaded once and owned here until the
// cache is cleared. Paths are relative to the root; invalid ones are refused. A failed load
// is not kept, so fixing the file and asking again works.
class AssetCache {
public:
    AssetCache(std::string root, GlesDevice& device);
    ~AssetCache();

    const std::string& root() const { return root_; }

    Shader* shader(std::string_view path, AssetError* error = nullptr);
    Material* material(std::string_view path, AssetError* error = nullptr);
    // Image files, and render textures described in JSON.
    Texture* texture(std::string_view path, AssetError* error = nullptr);
    // An image or an atlas region (see TextureLoader.h); not an asset kind of scenes.
    TextureRegion* textureRegion(std::string_view path, AssetError* error = nullptr);
    Mesh* mesh(std::string_view path, AssetError* error = nullptr);
    ComputeProgram* computeProgram(std::string_view path, AssetError* error = nullptr);
    Font* font(std::string_view path, AssetError* error = nullptr);
    // By kind, for the scene loader's asset fields: the cache keeps it. Sprites (the UI's),
    // audio clips and prefabs are not render assets.
    Asset* load(AssetKind kind, std::string_view path, AssetError& error);
    // Loads without keeping it (its shader and textures are kept here), for a library that owns
    // its assets itself.
    std::unique_ptr<Asset> loadOwned(AssetKind kind, std::string_view path, AssetError& error);
    const Texture* builtinTexture(std::string_view name) const;

    // Files under the root, for the loaders.
    bool exists(const std::string& path) const;
    bool readText(const std::string& path, std::string& text, std::string& error) const;
    bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) const;
    const SourceReader& sourceReader() const { return reader_; }

    void clear();
    int size() const;

private:
    template <class T, class Loader>
    T* get(AssetKind kind, std::string_view path, AssetError* error, Loader load);
    std::string root_;
    GlesDevice& device_;
    SourceReader reader_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_[static_cast<size_t>(AssetKind::Count)];
    std::unordered_map<std::string, std::unique_ptr<TextureRegion>> regions_;
};
}  // namespace tarla::gles
