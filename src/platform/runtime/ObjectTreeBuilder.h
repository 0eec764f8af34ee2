#pragma once
// The objects of a scene or prefab file built into a scene: each object's own keys (name, tag,
// active, position, rotation, scale), its components, its children, and prefab instances with
// their overrides. One load is bounded in depth and in the number of objects, since prefabs that
// each hold a few copies of the next multiply; a file past either is refused where it passed.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
class ComponentRegistry;
class FieldValueReader;
class PrefabInstancer;
class ReferenceResolver;
class Scene;
class SceneObject;

class ObjectTreeBuilder {
public:
    ObjectTreeBuilder(Scene& scene, const ComponentRegistry& registry, FieldValueReader& values,
                      PrefabInstancer& prefabs, ReferenceResolver& references, DataErrors& errors);

    // Every object of `list` under `parent` (null: at the scene's root). `base` is the prefab root
    // that references start from (null: the scene's root).
    void buildList(const nlohmann::json& list, const std::string& file, const std::string& where, SceneObject* parent,
                   SceneObject* base);
    SceneObject* build(const nlohmann::json& j, const std::string& file, const std::string& where, SceneObject* parent,
                       SceneObject* base);
    // The root object of a prefab file, which its own references start from.
    SceneObject* buildPrefabRoot(const nlohmann::json& prefab, const std::string& file, SceneObject* parent);

private:
    void fail(const std::string& file, const std::string& where, std::string message);
    SceneObject* buildBounded(const nlohmann::json& j, const std::string& file, const std::string& where,
                              SceneObject* parent, SceneObject* base, bool prefabRoot);
    SceneObject* buildBody(const nlohmann::json& j, const std::string& file, const std::string& where,
                           SceneObject* parent, SceneObject* base, bool prefabRoot);
    void addComponent(SceneObject& object, const nlohmann::json& j, const std::string& file, const std::string& where,
                      SceneObject* base);

    Scene& scene_;
    const ComponentRegistry& registry_;
    FieldValueReader& values_;
    PrefabInstancer& prefabs_;
    ReferenceResolver& references_;
    DataErrors& errors_;
    int depth_ = 0;
    size_t count_ = 0;
    bool tooBig_ = false;
};
}  // namespace tarla
