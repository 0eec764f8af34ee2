/*
 * Holds the parts of component description that need no template: asset kind names, the wording
 * and checking of number ranges, calls of bound operations and lookups in the registry. The
 * current registry is kept in the running engine context, not in a static of its own.
 */
#include "shared/Describe.h"
#include <cstdio>
#include "shared/engine/EngineContext.h"

namespace tarla {
const char* assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Texture: return "texture";
        case AssetKind::Material: return "material";
        case AssetKind::Shader: return "shader";
        case AssetKind::Mesh: return "mesh";
        case AssetKind::ComputeProgram: return "compute program";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::Font: return "font";
        case AssetKind::Prefab: return "prefab";
        case AssetKind::Count: break;
    }
    return "asset";
}

namespace {
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

bool FieldRange::isPowerOfTwo(double v) {
    // Written as a negation so that NaN is refused too. The upper limit is tested before the cast,
    // which keeps the value within long long, and the last test refuses fractions.
    if (!(v >= 1.0) || v > 9.007199254740992e15 || v != double(static_cast<long long>(v))) return false;
    const auto n = static_cast<unsigned long long>(v);
    // A power of two has one bit set: 8 & 7 is 0, while 12 & 11 is 8.
    return (n & (n - 1)) == 0;
}

std::string FieldRange::text() const {
    if (powerOfTwo) return "a power of two from " + number(low) + " to " + number(high);
    const bool hasHigh = high < std::numeric_limits<double>::infinity();
    const bool hasLow = low > -std::numeric_limits<double>::infinity();
    // Tested before the closed cases, which would otherwise word an excluded low as an allowed
    // one.
    if (lowOpen) return "above " + number(low) + (hasHigh ? ", at most " + number(high) : "");
    if (hasLow && hasHigh) return "from " + number(low) + " to " + number(high);
    if (hasLow) return "at least " + number(low);
    if (hasHigh) return "at most " + number(high);
    return "any number";
}

void OperationCall::invoke() const {
    if (target && operation) operation->call(*target, argument);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::find(const std::type_info& cppType) const {
    // Matches the exact class only: asking for a base does not find a type derived from it.
    for (auto& t : types_)
        if (t->cppType == std::type_index(cppType)) return t.get();
    return nullptr;
}

const ComponentRegistry* ComponentRegistry::current() { return EngineContext::running().registry; }
void ComponentRegistry::setCurrent(const ComponentRegistry* registry) { EngineContext::running().registry = registry; }

// add() puts this field ahead of the described ones, so a scene can set "enabled" on a component
// whose describe() never names it.
FieldInfo ComponentRegistry::enabledField() {
    FieldInfo f;
    f.name = "enabled";
    f.type = &fieldTypeOf<bool>();
    f.address = [](tarla::Component& c) -> void* { return &c.enabled; };
    return f;
}
}  // namespace tarla
