/*
 * Keeps values in a flat vector searched by id, one entry per id. The setters go through slot,
 * which finds or appends the entry, and then fill the field for their type.
 */
#include "shared/render/PropertyBlock.h"
#include <algorithm>
#include <cassert>
#include "shared/render/GpuBuffer.h"
#include "shared/render/Texture.h"

namespace tarla {

// The returned reference lasts until the next push_back or erase, so setters write through it at
// once.
PropertyValue& PropertyBlock::slot(PropertyId id, PropertyType type) {
    assert(id);
    for (auto& v : values_) {
        if (v.id == id) {
            // A change of type resets the whole entry, so no old texture, buffer or matrix lingers
            // under the new type.
            if (v.type != type) v = PropertyValue{id, type};
            return v;
        }
    }
    values_.push_back(PropertyValue{id, type});
    return values_.back();
}

void PropertyBlock::setFloat(PropertyId id, float v) { slot(id, PropertyType::Float).vector = vec4(v, 0, 0, 0); }
void PropertyBlock::setInt(PropertyId id, int v) {
    auto& s = slot(id, PropertyType::Int);
    s.intValue = v;
    // Lets floatValue read an int property too: setInt with 3 leaves vector at (3, 0, 0, 0).
    s.vector = vec4(static_cast<float>(v), 0, 0, 0);
}
void PropertyBlock::setVector(PropertyId id, vec4 v) { slot(id, PropertyType::Vector).vector = v; }
void PropertyBlock::setMatrix(PropertyId id, const mat4& m) { slot(id, PropertyType::Matrix).matrix = m; }
void PropertyBlock::setTexture(PropertyId id, const Texture* t) { slot(id, PropertyType::Texture).texture = t; }
void PropertyBlock::setBuffer(PropertyId id, const GpuBuffer* b) { slot(id, PropertyType::Buffer).buffer = b; }

bool PropertyBlock::remove(PropertyId id) {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const PropertyValue& v) { return v.id == id; });
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

const PropertyValue* PropertyBlock::find(PropertyId id) const {
    for (auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}
}  // namespace tarla
