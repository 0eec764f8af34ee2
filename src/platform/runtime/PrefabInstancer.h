#pragma once
// Prefab instances of one load: the prefab's path checked (under assets/, an existing file),
// nesting bounded (a prefab that contains itself), the file read once into the loader's cache
// and its tree built under the instance's parent; then the instance's "overrides" set fields of
// components found by object path inside the instance.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
class ComponentRegistry;
class FieldValueReader;
class ObjectTreeBuilder;
class SceneObject;

class PrefabInstancer {
public:
    // Parsed prefab files by path under assets/, kept by the loader.
    using Files = std::map<std::string, nlohmann::json>;

    PrefabInstancer(Files& files, const std::string& assetsRoot, const ComponentRegistry& registry,
                    FieldValueReader& values, DataErrors& errors);

    // The root of a new instance of the prefab `ref` names, built by `objects` under `parent`;
    // null (with the fault reported) when it cannot be built.
    SceneObject* instantiate(const nlohmann::json& ref, const std::string& file, const std::string& where,
                             SceneObject* parent, ObjectTreeBuilder& objects);
    // "overrides": {"<path in the prefab, "" for its root>": {"<Component>": {field: value}}}.
    // `base` is where the references of the override values start (null: the scene's root).
    void applyOverrides(SceneObject& root, const nlohmann::json& j, const std::string& file, const std::string& where,
                        SceneObject* base);

private:
    void fail(const std::string& file, const std::string& where, std::string message);
    const nlohmann::json* read(const std::string& path);

    Files& files_;
    const std::string& assetsRoot_;
    const ComponentRegistry& registry_;
    FieldValueReader& values_;
    DataErrors& errors_;
    int depth_ = 0;
};
}  // namespace tarla
