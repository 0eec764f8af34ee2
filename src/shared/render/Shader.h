#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/GpuResource.h"
#include "shared/render/PropertyBlock.h"
#include "shared/render/Referable.h"
#include "shared/render/RenderState.h"

namespace tarla {
class Texture;
class GpuBuffer;

struct ShaderTag {
    std::string name;
    std::string value;
};

// A property the shader declares in its asset: the material owns its value (with this default
// until set), and a global value of the same name does not reach it.
struct ShaderProperty {
    std::string name;
    PropertyId id;
    PropertyType type = PropertyType::Float;
    bool isColor = false;
    std::string defaultTexture;  // "white", "black", "grey" or "normal" for texture properties
};

struct ShaderPass {
    std::string name;
    std::vector<ShaderTag> tags;  // the pass's own; the shader's tags apply to every pass too
    RenderState state;
    std::unique_ptr<GpuResource> program;  // the backend's compiled program
};

// A shader asset: named passes (each a vertex and fragment program with its render state),
// tags such as "RenderType", and declared properties with defaults.
class Shader : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::Shader;
    Shader();
    ~Shader() override;
    Shader(Shader&&) noexcept;

    std::string name;
    std::vector<ShaderTag> tags;
    std::vector<ShaderProperty> properties;
    PropertyBlock defaults;  // default values of the declared properties
    int renderQueue = 2000;  // 2000 opaque, 3000 transparent

    int passCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPass& pass(int i) const { return passes_.at(static_cast<size_t>(i)); }
    ShaderPass& addPass(std::string passName);
    int findPass(std::string_view passName) const;

    // The value of a tag: the shader's own, else the first pass that declares it. Empty when
    // absent (hasTag tells an empty value from a missing one).
    std::string_view tag(std::string_view tagName) const;
    bool hasTag(std::string_view tagName) const;
    // A pass's tag: its own, else the shader's.
    const std::string* passTag(int pass, std::string_view tagName) const;
    // Replacement drawing: the first pass whose tag `tagName` has exactly `value`, or -1.
    int findPassWithTag(std::string_view tagName, std::string_view value) const;

    const ShaderProperty* findProperty(PropertyId id) const;
    bool declares(PropertyId id) const { return findProperty(id) != nullptr; }

    // Global shader values, seen by every shader whose programs declare a uniform of that name
    // and whose asset does not declare it as a material property.
    static void setGlobalFloat(std::string_view name, float value);
    static void setGlobalInt(std::string_view name, int value);
    static void setGlobalVector(std::string_view name, vec4 value);
    static void setGlobalColor(std::string_view name, vec4 value) { setGlobalVector(name, value); }
    static void setGlobalMatrix(std::string_view name, const mat4& value);
    static void setGlobalTexture(std::string_view name, const Texture* value);
    static void setGlobalBuffer(std::string_view name, const GpuBuffer* value);
    static const PropertyValue* global(std::string_view name);

private:
    std::vector<ShaderPass> passes_;
};
}  // namespace tarla
