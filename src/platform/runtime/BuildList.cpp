/*
 * Reads the ordered list of scene names and answers whether a name is on it. Loading reports bad
 * entries but keeps the good ones, so the list can be filled even when errors are returned.
 */
#include "platform/runtime/BuildList.h"
#include "platform/runtime/JsonFile.h"

namespace tarla {
Checked BuildList::load(const std::string& assetsRoot) {
    // Cleared before reading, so a failed reload leaves an empty list, not the previous names.
    names_.clear();
    DataResult<nlohmann::json> read = readJsonFile(assetsRoot, file);
    if (!read) return read;
    const nlohmann::json& doc = *read;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        return DataError{file, "", 0, "expected an object with a \"scenes\" array"};
    DataErrors errors;
    const auto& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "/scenes/" + std::to_string(i);
        if (!scenes[i].is_string()) {
            errors.push_back({file, where, 0, "expected a scene name"});
            continue;
        }
        std::string name = scenes[i].get<std::string>();
        // Refusing separators and dots keeps names bare: "city.json" is a fault, "city" is not.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
            errors.push_back({file, where, 0, "\"" + name + "\" is not a scene name"});
            continue;
        }
        // The first occurrence keeps its place. Skipped entries take no index: from "a", "a", "b"
        // the list is "a", "b", and "b" has index 1, not 2.
        if (indexOf(name) >= 0) {
            errors.push_back({file, where, 0, "scene \"" + name + "\" is listed twice"});
            continue;
        }
        names_.push_back(std::move(name));
    }
    return errors;
}

int BuildList::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

Checked BuildList::check(std::string_view name) const {
    if (name.empty()) return DataError{"", "", 0, "scene load refused: empty scene name"};
    if (indexOf(name) < 0)
        return DataError{"", "", 0, "scene load refused: \"" + std::string(name) + "\" is not on the build list"};
    return {};
}
}  // namespace tarla
