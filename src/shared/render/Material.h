#pragma once
#include <memory>
#include <string_view>
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/PropertyBlock.h"
#include "shared/render/Referable.h"

namespace tarla {
class Shader;
class Texture;
class GpuBuffer;

// A shader with values for its properties. Names the shader does not use are kept but have no
// effect. Copying a material copies its shader reference and its values (a flat list), so a
// per-renderer instance made on first access is cheap; changes to the copy reach only it.
class Material : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::Material;
    explicit Material(const Shader& shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const Shader& shader() const { return *shader_; }
    void setShader(const Shader& shader);
    // Draw order: the shader's queue unless set (2000 opaque, 3000 transparent).
    int renderQueue = 2000;

    void SetFloat(std::string_view name, float v) { properties_.setFloat(propertyId(name), v); }
    void SetInt(std::string_view name, int v) { properties_.setInt(propertyId(name), v); }
    void SetVector(std::string_view name, vec4 v) { properties_.setVector(propertyId(name), v); }
    void SetColor(std::string_view name, vec4 v) { properties_.setVector(propertyId(name), v); }
    void SetMatrix(std::string_view name, const mat4& m) { properties_.setMatrix(propertyId(name), m); }
    void SetTexture(std::string_view name, const Texture* t) { properties_.setTexture(propertyId(name), t); }
    void SetBuffer(std::string_view name, const GpuBuffer* b) { properties_.setBuffer(propertyId(name), b); }
    void SetFloat(PropertyId id, float v) { properties_.setFloat(id, v); }
    void SetVector(PropertyId id, vec4 v) { properties_.setVector(id, v); }
    void SetTexture(PropertyId id, const Texture* t) { properties_.setTexture(id, t); }

    // The material's value, else the shader's declared default, else zero / null.
    float GetFloat(std::string_view name) const;
    vec4 GetVector(std::string_view name) const;
    vec4 GetColor(std::string_view name) const { return GetVector(name); }
    Texture* GetTexture(std::string_view name) const;
    GpuBuffer* GetBuffer(std::string_view name) const;
    // The material sets it or the shader declares it.
    bool HasProperty(std::string_view name) const;

    int passCount() const;
    // Makes pass `pass` the one that immediate procedural draws use
    // (Graphics::DrawProceduralNow). False when there is no such pass.
    bool SetPass(int pass) const;

    std::unique_ptr<Material> clone() const { return std::make_unique<Material>(*this); }
    const PropertyBlock& properties() const { return properties_; }
    PropertyBlock& properties() { return properties_; }

private:
    const PropertyValue* lookup(std::string_view name) const;
    const Shader* shader_;
    PropertyBlock properties_;
};
}  // namespace tarla
