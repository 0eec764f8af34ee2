#include "platform/runtime/BuildList.h"
#include "platform/runtime/JsonFile.h"

namespace tarla {
bool BuildList::load(const std::string& assetsRoot, DataErrors& errors) {
    names_.clear();
    nlohmann::json doc;
    if (!readJsonFile(assetsRoot, file, doc, errors)) return false;
    const size_t before = errors.size();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        errors.push_back({file, "", 0, "expected an object with a \"scenes\" array"});
        return false;
    }
    const auto& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "/scenes/" + std::to_string(i);
        if (!scenes[i].is_string()) {
            errors.push_back({file, where, 0, "expected a scene name"});
            continue;
        }
        std::string name = scenes[i].get<std::string>();
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
            errors.push_back({file, where, 0, "\"" + name + "\" is not a scene name"});
            continue;
        }
        if (indexOf(name) >= 0) {
            errors.push_back({file, where, 0, "scene \"" + name + "\" is listed twice"});
            continue;
        }
        names_.push_back(std::move(name));
    }
    return errors.size() == before;
}

int BuildList::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

bool BuildList::check(std::string_view name, std::string& error) const {
    if (name.empty()) {
        error = "scene load refused: empty scene name";
        return false;
    }
    if (indexOf(name) < 0) {
        error = "scene load refused: \"" + std::string(name) + "\" is not on the build list";
        return false;
    }
    return true;
}
}  // namespace tarla
