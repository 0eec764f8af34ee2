/*
 * Resolves a material's values and passes against the shader it points to. The getters share one
 * lookup by name, which tries the material's own values, then the shader's defaults, and they turn
 * a miss into zero or null. The shader is held by plain pointer and read again on later calls, so
 * it must outlive the material.
 */
#include "shared/render/Material.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Shader.h"
#include "shared/render/Texture.h"

namespace tarla {
Material::Material(const Shader& shader) : renderQueue(shader.renderQueue), shader_(&shader) {}

void Material::setShader(const Shader& shader) {
    shader_ = &shader;
    // This overwrites a queue set by hand, so a custom renderQueue has to be assigned after the
    // shader.
    renderQueue = shader.renderQueue;
}

const PropertyValue* Material::lookup(std::string_view name) const {
    PropertyId id = findPropertyId(name);
    if (!id) return nullptr;
    if (auto* v = properties_.find(id)) return v;
    return shader_->defaults.find(id);
}

float Material::floatProperty(std::string_view name) const {
    auto* v = lookup(name);
    return v ? v->floatValue() : 0.0f;
}
vec4 Material::vectorProperty(std::string_view name) const {
    auto* v = lookup(name);
    return v ? v->vector : vec4(0.0f);
}
Texture* Material::textureProperty(std::string_view name) const {
    auto* v = lookup(name);
    // A value of another type under this name reads as null.
    return v && v->type == PropertyType::Texture ? v->texture.get() : nullptr;
}
GpuBuffer* Material::bufferProperty(std::string_view name) const {
    auto* v = lookup(name);
    return v && v->type == PropertyType::Buffer ? v->buffer.get() : nullptr;
}
bool Material::hasProperty(std::string_view name) const {
    PropertyId id = findPropertyId(name);
    return id && (properties_.has(id) || shader_->declares(id));
}

int Material::passCount() const { return shader_->passCount(); }

bool Material::activatePass(int pass) const {
    if (pass < 0 || pass >= shader_->passCount()) return false;
    render::gpu().setActivePass(*this, pass);
    return true;
}
}  // namespace tarla
