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

    void setFloat(std::string_view name, float v) { properties_.setFloat(propertyId(name), v); }
    void setInt(std::string_view name, int v) { properties_.setInt(propertyId(name), v); }
    void setVector(std::string_view name, vec4 v) { properties_.setVector(propertyId(name), v); }
    void setColor(std::string_view name, vec4 v) { properties_.setVector(propertyId(name), v); }
    void setMatrix(std::string_view name, const mat4& m) { properties_.setMatrix(propertyId(name), m); }
    void setTexture(std::string_view name, const Texture* t) { properties_.setTexture(propertyId(name), t); }
    void setBuffer(std::string_view name, const GpuBuffer* b) { properties_.setBuffer(propertyId(name), b); }
    void setFloat(PropertyId id, float v) { properties_.setFloat(id, v); }
    void setVector(PropertyId id, vec4 v) { properties_.setVector(id, v); }
    void setTexture(PropertyId id, const Texture* t) { properties_.setTexture(id, t); }

    // The material's value, else the shader's declared default, else zero / null.
    float floatProperty(std::string_view name) const;
    vec4 vectorProperty(std::string_view name) const;
    vec4 colorProperty(std::string_view name) const { return vectorProperty(name); }
    Texture* textureProperty(std::string_view name) const;
    GpuBuffer* bufferProperty(std::string_view name) const;
    // The material sets it or the shader declares it.
    bool hasProperty(std::string_view name) const;

    int passCount() const;
    // Makes pass `pass` the one that immediate procedural draws use
    // (Draw::generatedNow). False when there is no such pass.
    bool activatePass(int pass) const;

    std::unique_ptr<Material> clone() const { return std::make_unique<Material>(*this); }
    const PropertyBlock& properties() const { return properties_; }
    PropertyBlock& properties() { return properties_; }

private:
    const PropertyValue* lookup(std::string_view name) const;
    const Shader* shader_;
    PropertyBlock properties_;
};
}  // namespace tarla
