#pragma once
#include <span>
#include <vector>
#include "shared/Math.h"
#include "shared/render/PropertyId.h"
#include "shared/render/Referable.h"

namespace tarla {
class Texture;
class GpuBuffer;

enum class PropertyType : unsigned char { Float, Int, Vector, Matrix, Texture, Buffer };

// One named value of a material, of the global shader values or of a compute program.
struct PropertyValue {
    PropertyId id;
    PropertyType type = PropertyType::Float;
    int intValue = 0;
    vec4 vector{0.0f};  // a float is in x
    mat4 matrix{1.0f};
    Ref<Texture> texture;
    Ref<GpuBuffer> buffer;

    float floatValue() const { return vector.x; }
};

// A small flat list of named values. Setting a name again replaces its value (and its type).
// Copying is a plain vector copy, which keeps material instances cheap.
class PropertyBlock {
public:
    void setFloat(PropertyId id, float v);
    void setInt(PropertyId id, int v);
    void setVector(PropertyId id, vec4 v);
    void setMatrix(PropertyId id, const mat4& m);
    void setTexture(PropertyId id, const Texture* t);
    void setBuffer(PropertyId id, const GpuBuffer* b);
    bool remove(PropertyId id);
    void clear() { values_.clear(); }

    const PropertyValue* find(PropertyId id) const;
    bool has(PropertyId id) const { return find(id) != nullptr; }
    std::span<const PropertyValue> values() const { return values_; }
    bool empty() const { return values_.empty(); }

private:
    PropertyValue& slot(PropertyId id, PropertyType type);
    std::vector<PropertyValue> values_;
};
}  // namespace tarla
