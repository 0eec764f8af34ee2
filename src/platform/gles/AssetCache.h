#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "shared/DataResult.h"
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
struct DeviceLimits;

// The render assets loaded from one assets root, each loaded once and owned here until the
// cache is cleared. Paths are relative to the root; invalid ones are refused. A failed load
// is not kept, so fixing the file and asking again works.
class AssetCache {
public:
    AssetCache(std::string root, GlesDevice& device);
    // Without a device: every asset is read and checked as with one, but shaders and compute
    // programs get no GPU programs (runs without a renderer, check-scenes). Nothing here
    // touches the GPU then.
    explicit AssetCache(std::string root);
    bool hasDevice() const { return device_ != nullptr; }
    // The device's limits (the driver's own without a device: nothing is built then).
    const DeviceLimits& deviceLimits() const;
    ~AssetCache();

    const std::string& root() const { return root_; }

    DataResult<Shader*> shader(std::string_view path);
    DataResult<Material*> material(std::string_view path);
    // Image files, and render textures described in JSON.
    DataResult<Texture*> texture(std::string_view path);
    // Where texture() (and so materials and regions) gets its textures instead of loading them
    // here: the runtime's asset library, so that a render texture a camera draws into and the
    // one a material shows are the same object. Null goes back to loading here.
    using TextureSource = std::function<DataResult<Texture*>(const std::string& path)>;
    void setTextureSource(TextureSource source) { textureSource_ = std::move(source); }
    // An image or an atlas region (see TextureLoader.h); not an asset kind of scenes.
    DataResult<TextureRegion*> textureRegion(std::string_view path);
    DataResult<Mesh*> mesh(std::string_view path);
    DataResult<ComputeProgram*> computeProgram(std::string_view path);
    DataResult<Font*> font(std::string_view path);
    // By kind, for the scene loader's asset fields: the cache keeps it. Sprites (the UI's),
    // audio clips and prefabs are not render assets.
    DataResult<Asset*> load(AssetKind kind, std::string_view path);
    // Loads without keeping it (its shader and textures are kept here), for a library that owns
    // its assets itself.
    DataResult<std::unique_ptr<Asset>> loadOwned(AssetKind kind, std::string_view path);
    const Texture* builtinTexture(std::string_view name) const;

    // Files under the root, for the loaders.
    bool exists(const std::string& path) const;
    DataResult<std::string> readText(const std::string& path) const;
    DataResult<std::vector<uint8_t>> readBytes(const std::string& path) const;
    const SourceReader& sourceReader() const { return reader_; }

    void clear();
    int size() const;

private:
    DataResult<std::unique_ptr<Asset>> loadOwnedUnguarded(AssetKind kind, const std::string& path);
    template <class T, class Loader> DataResult<T*> get(AssetKind kind, std::string_view path, Loader load);
    std::string root_;
    GlesDevice* device_ = nullptr;
    SourceReader reader_;
    TextureSource textureSource_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_[static_cast<size_t>(AssetKind::Count)];
    std::unordered_map<std::string, std::unique_ptr<TextureRegion>> regions_;
    // Stand-ins for the device's built-in textures when there is no device.
    std::vector<std::unique_ptr<Texture>> builtins_;
};
}  // namespace tarla::gles
