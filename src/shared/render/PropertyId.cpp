#include "shared/render/PropertyId.h"
#include <deque>
#include <string>
#include <unordered_map>

namespace tarla {
namespace {
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Names {
    std::deque<std::string> byId{std::string()};  // deque: string_views into it stay valid
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
};
// Process-wide on purpose: a property name means the same id to every engine and every GPU
// object, and names are only ever added.
Names& names() {
    static Names n;
    return n;
}
}  // namespace

PropertyId propertyId(std::string_view name) {
    Names& n = names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return {it->second};
    auto id = static_cast<uint32_t>(n.byId.size());
    n.byId.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return {id};
}

PropertyId findPropertyId(std::string_view name) {
    Names& n = names();
    auto it = n.ids.find(name);
    return it == n.ids.end() ? PropertyId{} : PropertyId{it->second};
}

std::string_view propertyName(PropertyId id) {
    Names& n = names();
    return id.value < n.byId.size() ? std::string_view(n.byId[id.value]) : std::string_view();
}
}  // namespace tarla
