/*
 * Hands out render assets by path, reading each through its loader and keeping the result in one
 * map per asset kind. The typed getters share get(), which looks in the map, checks the path, runs
 * the loader and stores what it made. The loaders receive the cache itself, so they can read files
 * and ask for further assets while a load is running. loadOwned() takes the same checks and
 * loaders but hands the new asset to the caller. Atlas regions have a map of their own, and
 * without a device four 1x1 textures take the place of the device's built-in ones.
 */
#include "platform/gles/AssetCache.h"
#include <nlohmann/json.hpp>
#include "platform/files/DataFile.h"
#include "platform/gles/ComputeProgramLoader.h"
#include "platform/gles/FontLoader.h"
#include "platform/gles/GlesDevice.h"
#include "platform/gles/GltfModel.h"
#include "platform/gles/MaterialLoader.h"
#include "platform/gles/ShaderLoader.h"
#include "platform/gles/TextureLoader.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/Font.h"
#include "shared/render/Material.h"
#include "shared/render/Mesh.h"
#include "shared/render/Shader.h"
#include "shared/render/Texture2D.h"
#include "shared/render/TextureRegion.h"

namespace tarla::gles {
namespace {
// The loaders check what they read; a value of a type one of them did not expect (a string where
// `.value()` wants a number) still becomes an error of that file, never an exception out of a load.
template <class Load> auto guarded(const std::string& path, Load load) -> decltype(load()) {
    try {
        return load();
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed tag, so
        // "[json.exception.type_error.302] type must be string, but is number" is cut to "type
        // must be string, but is number".
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        return DataError{path, "", 0, "unexpected value: " + what};
    }
}

// The unique_ptr of a loader's own type as one of Asset.
template <class T> DataResult<std::unique_ptr<Asset>> asAsset(DataResult<std::unique_ptr<T>>&& loaded) {
    if (!loaded) return loaded;
    return std::unique_ptr<Asset>(std::move(loaded).value());
}
}  // namespace
const DeviceLimits& AssetCache::deviceLimits() const {
    // Static, because the function returns a reference that has to outlive the call.
    static const DeviceLimits none;
    return device_ ? device_->limits() : none;
}

AssetCache::AssetCache(std::string root, GlesDevice& device) : root_(std::move(root)), device_(&device) {
    // The lambda holds this, so the cache has to stay at one address for as long as the reader is
    // used.
    reader_ = [this](const std::string& path) { return readText(path); };
}

AssetCache::AssetCache(std::string root) : root_(std::move(root)) {
    reader_ = [this](const std::string& path) { return readText(path); };
    // builtinTexture() finds these by index, so the order here and the indices there have to
    // change together.
    for (const char* name : {"white", "black", "grey", "normal"}) {
        auto t = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA8);
        t->path = name;
        builtins_.push_back(std::move(t));
    }
}

AssetCache::~AssetCache() { clear(); }

void AssetCache::clear() {
    // Materials point at shaders and textures: let them go first.
    assets_[static_cast<size_t>(AssetKind::Material)].clear();
    // Regions get their textures through texture(), so they go before the loop below frees the
    // texture map.
    regions_.clear();
    for (auto& kind : assets_) kind.clear();
}

int AssetCache::size() const {
    int n = static_cast<int>(regions_.size());
    for (auto& kind : assets_) n += static_cast<int>(kind.size());
    return n;
}

bool AssetCache::exists(const std::string& path) const {
    // The path check comes first, so a refused path is not looked up on disk.
    return isValidAssetPath(path) && isAssetFile(root_, path);
}

DataResult<std::vector<uint8_t>> AssetCache::readBytes(const std::string& path) const {
    if (Checked valid = checkAssetPath(path); !valid)
        return DataError{"", "", 0, valid.error().message + ": \"" + path + "\""};
    DataResult<std::vector<uint8_t>> bytes = readAssetBytes(root_, path);
    if (!bytes) return DataError{path + " under " + root_, "", 0, bytes.error().message};
    return bytes;
}

DataResult<std::string> AssetCache::readText(const std::string& path) const {
    DataResult<std::vector<uint8_t>> bytes = readBytes(path);
    if (!bytes) return bytes;
    return std::string(bytes->begin(), bytes->end());
}

const Texture* AssetCache::builtinTexture(std::string_view name) const {
    // With a device builtins_ stays empty, so the indices below are valid only past this line.
    if (device_) return device_->builtinTexture(name);
    if (name == "white") return builtins_[0].get();
    if (name == "black") return builtins_[1].get();
    if (name == "grey" || name == "gray") return builtins_[2].get();
    if (name == "normal" || name == "bump") return builtins_[3].get();
    return nullptr;
}

// T has to be the type the loader makes for this kind, since a hit is cast to T unchecked. The key
// is the whole path including any part after '#', so two parts of one file are two entries. The
// loader may fill other maps of the cache meanwhile; the reference to this one stays good because
// assets_ is a fixed array.
template <class T, class Loader> DataResult<T*> AssetCache::get(AssetKind kind, std::string_view path, Loader load) {
    auto& map = assets_[static_cast<size_t>(kind)];
    std::string key(path);
    if (auto it = map.find(key); it != map.end()) return static_cast<T*>(it->second.get());
    // Only the file's part of the path is checked: "models/a.gltf#Body" is checked as
    // "models/a.gltf". Without a '#', find gives npos and substr keeps the whole key.
    if (Checked valid = checkAssetPath(std::string_view(key).substr(0, key.find('#'))); !valid)
        return DataError{key, "", 0, valid.error().message};
    DataResult<std::unique_ptr<T>> asset = guarded(key, [&] { return load(key); });
    if (!asset) return asset;
    // Taken before the move below empties the result. The asset stays at this address when the map
    // grows, since the map holds only a pointer to it.
    T* raw = asset->get();
    map.emplace(std::move(key), std::move(asset).value());
    return raw;
}

DataResult<Shader*> AssetCache::shader(std::string_view path) {
    return get<Shader>(AssetKind::Shader, path, [&](const std::string& p) { return loadShader(*this, p); });
}
DataResult<Material*> AssetCache::material(std::string_view path) {
    return get<Material>(AssetKind::Material, path, [&](const std::string& p) { return loadMaterial(*this, p); });
}
DataResult<Texture*> AssetCache::texture(std::string_view path) {
    // Textures from the source skip the map and the path check here. This cache does not own them,
    // so clear() does not free them and size() does not count them.
    if (textureSource_) return textureSource_(std::string(path));
    return get<Texture>(AssetKind::Texture, path, [&](const std::string& p) { return loadTexture(*this, p); });
}
DataResult<TextureRegion*> AssetCache::textureRegion(std::string_view path) {
    std::string key(path);
    if (auto it = regions_.find(key); it != regions_.end()) return it->second.get();
    DataResult<std::unique_ptr<TextureRegion>> region = loadTextureRegion(*this, key);
    if (!region) return region;
    // emplace gives back the entry it made, and the region behind its pointer does not move when
    // the map rehashes.
    return regions_.emplace(key, std::move(region).value()).first->second.get();
}
DataResult<Mesh*> AssetCache::mesh(std::string_view path) {
    return get<Mesh>(AssetKind::Mesh, path, [&](const std::string& p) { return loadGltfMesh(*this, p); });
}
DataResult<ComputeProgram*> AssetCache::computeProgram(std::string_view path) {
    return get<ComputeProgram>(AssetKind::ComputeProgram, path,
                               [&](const std::string& p) { return loadComputeProgram(*this, p); });
}
DataResult<Font*> AssetCache::font(std::string_view path) {
    return get<Font>(AssetKind::Font, path, [&](const std::string& p) { return loadFont(*this, p); });
}

DataResult<Asset*> AssetCache::load(AssetKind kind, std::string_view path) {
    switch (kind) {
        case AssetKind::Texture: return texture(path);
        case AssetKind::Material: return material(path);
        case AssetKind::Shader: return shader(path);
        case AssetKind::Mesh: return mesh(path);
        case AssetKind::ComputeProgram: return computeProgram(path);
        case AssetKind::Font: return font(path);
        default: return DataError{std::string(path), "", 0, "not a render asset"};
    }
}

DataResult<std::unique_ptr<Asset>> AssetCache::loadOwned(AssetKind kind, std::string_view path) {
    std::string p(path);
    if (Checked valid = checkAssetPath(p.substr(0, p.find('#'))); !valid) return DataError{p, "", 0, valid.error().message};
    // The guard stands around the whole switch, so a JSON type error in any of the loaders becomes
    // a DataError carrying the full path.
    return guarded(p, [&] { return loadOwnedUnguarded(kind, p); });
}

DataResult<std::unique_ptr<Asset>> AssetCache::loadOwnedUnguarded(AssetKind kind, const std::string& p) {
    switch (kind) {
        // Calls the loader and not texture(): that would keep the asset in this cache, or ask
        // textureSource_, which may be the very library that is loading it.
        case AssetKind::Texture: return asAsset(loadTexture(*this, p));
        case AssetKind::Material: return asAsset(loadMaterial(*this, p));
        case AssetKind::Shader: return asAsset(loadShader(*this, p));
        case AssetKind::Mesh: return asAsset(loadGltfMesh(*this, p));
        case AssetKind::ComputeProgram: return asAsset(loadComputeProgram(*this, p));
        case AssetKind::Font: return asAsset(loadFont(*this, p));
        default: return DataError{p, "", 0, "not a render asset"};
    }
}
}  // namespace tarla::gles
