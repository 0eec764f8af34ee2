#pragma once
#include <cstdint>
#include <string_view>

namespace tarla {
// A shader property name ("_MainTex", "particleBuffer") turned into a small number once, so that
// setting and looking up properties every frame compares integers and allocates nothing.
struct PropertyId {
    uint32_t value = 0;  // 0: no name
    bool operator==(const PropertyId&) const = default;
    explicit operator bool() const { return value != 0; }
};

// The id of a name, made on first use. Main thread only.
PropertyId propertyId(std::string_view name);
// The id of a name if it has been made already (never makes one), else a null id.
PropertyId findPropertyId(std::string_view name);
std::string_view propertyName(PropertyId id);
}  // namespace tarla
