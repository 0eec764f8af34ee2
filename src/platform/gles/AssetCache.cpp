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
template <class Load> auto guarded(const std::string& path, DataError& error, Load load) -> decltype(load()) {
    try {
        return load();
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error = DataError{path, "", 0, "unexpected value: " + what};
        return nullptr;
    }
}
}  // namespace
AssetCache::AssetCache(std::string root, GlesDevice& device) : root_(std::move(root)), device_(&device) {
    reader_ = [this](const std::string& path, std::string& text, std::string& error) {
        return readText(path, text, error);
    };
}

AssetCache::AssetCache(std::string root) : root_(std::move(root)) {
    reader_ = [this](const std::string& path, std::string& text, std::string& error) {
        return readText(path, text, error);
    };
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
    regions_.clear();
    for (auto& kind : assets_) kind.clear();
}

int AssetCache::size() const {
    int n = static_cast<int>(regions_.size());
    for (auto& kind : assets_) n += static_cast<int>(kind.size());
    return n;
}

bool AssetCache::exists(const std::string& path) const {
    return isValidAssetPath(path) && isAssetFile(root_, path);
}

bool AssetCache::readBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) const {
    std::string why;
    if (!isValidAssetPath(path, &why)) {
        error = why + ": \"" + path + "\"";
        return false;
    }
    if (readAssetBytes(root_, path, bytes, why)) return true;
    error = path + " under " + root_ + ": " + why;
    return false;
}

bool AssetCache::readText(const std::string& path, std::string& text, std::string& error) const {
    std::vector<uint8_t> bytes;
    if (!readBytes(path, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

const Texture* AssetCache::builtinTexture(std::string_view name) const {
    if (device_) return device_->builtinTexture(name);
    if (name == "white") return builtins_[0].get();
    if (name == "black") return builtins_[1].get();
    if (name == "grey" || name == "gray") return builtins_[2].get();
    if (name == "normal" || name == "bump") return builtins_[3].get();
    return nullptr;
}

template <class T, class Loader>
T* AssetCache::get(AssetKind kind, std::string_view path, DataError* error, Loader load) {
    auto& map = assets_[static_cast<size_t>(kind)];
    std::string key(path);
    if (auto it = map.find(key); it != map.end()) return static_cast<T*>(it->second.get());
    DataError local;
    DataError& err = error ? *error : local;
    std::string why;
    if (!isValidAssetPath(std::string_view(key).substr(0, key.find('#')), &why)) {
        err = DataError{key, "", 0, why};
        return nullptr;
    }
    std::unique_ptr<T> asset = guarded(key, err, [&] { return load(key, err); });
    if (!asset) {
        if (!error && device_) device_->warnOnce(err.text());
        return nullptr;
    }
    T* raw = asset.get();
    map.emplace(std::move(key), std::move(asset));
    return raw;
}

Shader* AssetCache::shader(std::string_view path, DataError* error) {
    return get<Shader>(AssetKind::Shader, path, error, [&](const std::string& p, DataError& e) { return loadShader(*this, p, e); });
}
Material* AssetCache::material(std::string_view path, DataError* error) {
    return get<Material>(AssetKind::Material, path, error,
                         [&](const std::string& p, DataError& e) { return loadMaterial(*this, p, e); });
}
Texture* AssetCache::texture(std::string_view path, DataError* error) {
    if (textureSource_) {
        DataError local;
        Texture* t = textureSource_(std::string(path), error ? *error : local);
        if (!t && !error && device_) device_->warnOnce(local.text());
        return t;
    }
    return get<Texture>(AssetKind::Texture, path, error,
                        [&](const std::string& p, DataError& e) { return loadTexture(*this, p, e); });
}
TextureRegion* AssetCache::textureRegion(std::string_view path, DataError* error) {
    std::string key(path);
    if (auto it = regions_.find(key); it != regions_.end()) return it->second.get();
    DataError local;
    auto region = loadTextureRegion(*this, key, error ? *error : local);
    if (!region) return nullptr;
    return regions_.emplace(key, std::move(region)).first->second.get();
}
Mesh* AssetCache::mesh(std::string_view path, DataError* error) {
    return get<Mesh>(AssetKind::Mesh, path, error, [&](const std::string& p, DataError& e) { return loadGltfMesh(*this, p, e); });
}
ComputeProgram* AssetCache::computeProgram(std::string_view path, DataError* error) {
    return get<ComputeProgram>(AssetKind::ComputeProgram, path, error,
                               [&](const std::string& p, DataError& e) { return loadComputeProgram(*this, p, e); });
}
Font* AssetCache::font(std::string_view path, DataError* error) {
    return get<Font>(AssetKind::Font, path, error, [&](const std::string& p, DataError& e) { return loadFont(*this, p, e); });
}

Asset* AssetCache::load(AssetKind kind, std::string_view path, DataError& error) {
    switch (kind) {
        case AssetKind::Texture: return texture(path, &error);
        case AssetKind::Material: return material(path, &error);
        case AssetKind::Shader: return shader(path, &error);
        case AssetKind::Mesh: return mesh(path, &error);
        case AssetKind::ComputeProgram: return computeProgram(path, &error);
        case AssetKind::Font: return font(path, &error);
        default: error = DataError{std::string(path), "", 0, "not a render asset"}; return nullptr;
    }
}

std::unique_ptr<Asset> AssetCache::loadOwned(AssetKind kind, std::string_view path, DataError& error) {
    std::string p(path);
    std::string why;
    if (!isValidAssetPath(p.substr(0, p.find('#')), &why)) {
        error = DataError{p, "", 0, why};
        return nullptr;
    }
    return guarded(p, error, [&]() -> std::unique_ptr<Asset> { return loadOwnedUnguarded(kind, p, error); });
}

std::unique_ptr<Asset> AssetCache::loadOwnedUnguarded(AssetKind kind, const std::string& p, DataError& error) {
    switch (kind) {
        case AssetKind::Texture: return loadTexture(*this, p, error);
        case AssetKind::Material: return loadMaterial(*this, p, error);
        case AssetKind::Shader: return loadShader(*this, p, error);
        case AssetKind::Mesh: return loadGltfMesh(*this, p, error);
        case AssetKind::ComputeProgram: return loadComputeProgram(*this, p, error);
        case AssetKind::Font: return loadFont(*this, p, error);
        default: error = DataError{p, "", 0, "not a render asset"}; return nullptr;
    }
}
}  // namespace tarla::gles
