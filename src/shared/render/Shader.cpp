/*
 * Looks up a shader's passes, tags and declared properties by linear search, where the first match
 * wins, and forwards global values to the property block held by the GPU device. Tags live both on
 * the shader and on its passes, and the lookups differ in which of the two they ask first.
 */
#include "shared/render/Shader.h"
#include "shared/render/GpuDevice.h"

namespace tarla {
const char* blendModeName(BlendMode m) {
    switch (m) {
        case BlendMode::Opaque: return "opaque";
        case BlendMode::Alpha: return "alpha";
        case BlendMode::Premultiplied: return "premultiplied";
        case BlendMode::Additive: return "additive";
        case BlendMode::Multiply: return "multiply";
    }
    // Reached just by a value outside the enum, such as one cast from a bad integer.
    return "?";
}

Shader::Shader() = default;
Shader::~Shader() = default;
Shader::Shader(Shader&&) noexcept = default;

// The returned reference is good until the next addPass, which may move the passes in memory.
ShaderPass& Shader::addPass(std::string passName) {
    passes_.push_back(ShaderPass{std::move(passName), {}, {}, nullptr});
    return passes_.back();
}

int Shader::findPass(std::string_view passName) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == passName) return static_cast<int>(i);
    return -1;
}

// Returns a pointer so that a tag with an empty value differs from a missing one, which gives
// null.
static const std::string* findTag(const std::vector<ShaderTag>& tags, std::string_view name) {
    for (auto& t : tags)
        if (t.name == name) return &t.value;
    return nullptr;
}

std::string_view Shader::tag(std::string_view tagName) const {
    if (auto* v = findTag(tags, tagName)) return *v;
    for (auto& p : passes_)
        if (auto* v = findTag(p.tags, tagName)) return *v;
    return {};
}

bool Shader::hasTag(std::string_view tagName) const {
    if (findTag(tags, tagName)) return true;
    for (auto& p : passes_)
        if (findTag(p.tags, tagName)) return true;
    return false;
}

// The pass comes first here, the reverse of tag. With "RenderType" set to "Opaque" on the shader
// and "Transparent" on pass 1, tag gives "Opaque" while passTag(1) gives "Transparent". A pass
// index out of range throws from at.
const std::string* Shader::passTag(int pass, std::string_view tagName) const {
    if (auto* v = findTag(passes_.at(static_cast<size_t>(pass)).tags, tagName)) return v;
    return findTag(tags, tagName);
}

// Shader tags count for each pass that does not override them, so a value set on the shader alone
// matches pass 0.
int Shader::findPassWithTag(std::string_view tagName, std::string_view value) const {
    for (int i = 0; i < passCount(); ++i) {
        const std::string* v = passTag(i, tagName);
        if (v && *v == value) return i;
    }
    return -1;
}

const ShaderProperty* Shader::findProperty(PropertyId id) const {
    for (auto& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

void Shader::setGlobalFloat(std::string_view n, float v) { render::gpu().globals().setFloat(propertyId(n), v); }
void Shader::setGlobalInt(std::string_view n, int v) { render::gpu().globals().setInt(propertyId(n), v); }
void Shader::setGlobalVector(std::string_view n, vec4 v) { render::gpu().globals().setVector(propertyId(n), v); }
void Shader::setGlobalMatrix(std::string_view n, const mat4& v) { render::gpu().globals().setMatrix(propertyId(n), v); }
void Shader::setGlobalTexture(std::string_view n, const Texture* v) { render::gpu().globals().setTexture(propertyId(n), v); }
void Shader::setGlobalBuffer(std::string_view n, const GpuBuffer* v) { render::gpu().globals().setBuffer(propertyId(n), v); }
// Uses findPropertyId so that asking for an unknown name does not add it to the process-wide
// table; the null id then finds no entry.
const PropertyValue* Shader::global(std::string_view n) { return render::gpu().globals().find(findPropertyId(n)); }
}  // namespace tarla
