/*
 * Turns the JSON of a scene or prefab into live scene objects, depth first, and gathers faults in
 * a shared list instead of stopping at the first. Each object goes through buildBounded, which
 * guards depth and number, and then buildBody, which creates it, sets its values, adds components,
 * applies overrides and goes down into the children. The prefab instancer is handed this same
 * builder, so what it builds through it counts against the same limits. The counters are never
 * reset: one builder serves one load.
 */
#include "platform/runtime/ObjectTreeBuilder.h"
#include <nlohmann/json.hpp>
#include "platform/json/JsonPointer.h"
#include "platform/runtime/FieldValueReader.h"
#include "platform/runtime/PrefabInstancer.h"
#include "platform/runtime/ReferenceResolver.h"
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla {
using nlohmann::json;

namespace {
// Each level of objects is a level of native recursion, so this also bounds the stack a file can
// use.
constexpr int maxObjectDepth = 100;
constexpr size_t maxObjectsPerLoad = 50000;
}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, const ComponentRegistry& registry, FieldValueReader& values,
                                     PrefabInstancer& prefabs, ReferenceResolver& references, DataErrors& errors)
    : scene_(scene), registry_(registry), values_(values), prefabs_(prefabs), references_(references), errors_(errors) {}

void ObjectTreeBuilder::fail(const std::string& file, const std::string& where, std::string message) {
    errors_.push_back({file, where, 0, std::move(message)});
}

void ObjectTreeBuilder::buildList(const json& list, const std::string& file, const std::string& where,
                                  SceneObject* parent, SceneObject* base) {
    if (!list.is_array()) return fail(file, where, std::string("expected an array of objects, found ") + list.type_name());
    // Stopping once tooBig_ is set spares the walk over the remaining siblings, which would all be
    // refused.
    for (size_t i = 0; i < list.size() && !tooBig_; ++i) build(list[i], file, pointerTo(where, i), parent, base);
}

SceneObject* ObjectTreeBuilder::build(const json& j, const std::string& file, const std::string& where,
                                      SceneObject* parent, SceneObject* base) {
    return buildBounded(j, file, where, parent, base, false);
}

SceneObject* ObjectTreeBuilder::buildPrefabRoot(const json& prefab, const std::string& file, SceneObject* parent) {
    return buildBounded(prefab, file, "", parent, nullptr, true);
}

SceneObject* ObjectTreeBuilder::buildBounded(const json& j, const std::string& file, const std::string& where,
                                             SceneObject* parent, SceneObject* base, bool prefabRoot) {
    // After a limit is passed, every further object is refused silently, so the limit is reported
    // once and not once per object.
    if (tooBig_) return nullptr;
    // depth_ is the number of objects being built around this one: a root sees 0, and an object
    // inside 100 others sees 100 and is refused.
    if (depth_ >= maxObjectDepth) {
        tooBig_ = true;
        fail(file, where, "objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
        return nullptr;
    }
    // Counted before the entry is looked at, so malformed entries count too. The 50000th passes
    // and the 50001st is refused; objects built before that stay in the scene.
    if (++count_ > maxObjectsPerLoad) {
        tooBig_ = true;
        fail(file, where, "more than " + std::to_string(maxObjectsPerLoad) + " objects in one load (prefabs that multiply?)");
        return nullptr;
    }
    ++depth_;
    SceneObject* built = buildBody(j, file, where, parent, base, prefabRoot);
    --depth_;
    return built;
}

SceneObject* ObjectTreeBuilder::buildBody(const json& j, const std::string& file, const std::string& where,
                                          SceneObject* parent, SceneObject* base, bool prefabRoot) {
    if (!j.is_object()) {
        fail(file, where, std::string("expected an object, found ") + j.type_name());
        return nullptr;
    }
    static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "components",
                                  "children", "prefab", "overrides", "comment"};
    // An unknown key is reported, but the object is still built, so faults further down are found
    // in the same load.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) fail(file, pointerTo(where, it.key()), "unknown key \"" + it.key() + "\" on an object");
    }

    SceneObject* object = nullptr;
    if (j.contains("prefab")) {
        // An instance comes back already built; the keys read below then change it. It needs no
        // "name" of its own.
        object = prefabs_.instantiate(j["prefab"], file, pointerTo(where, "prefab"), parent, *this);
        if (!object) return nullptr;
    } else {
        // Without a name no object is created, so its components and children are not read either.
        if (!j.contains("name") || !j["name"].is_string()) {
            fail(file, pointerTo(where, "name"), "every object needs a \"name\" string");
            return nullptr;
        }
        object = &scene_.createObject(j["name"].get<std::string>(), parent);
        if (j.contains("overrides")) fail(file, pointerTo(where, "overrides"), "\"overrides\" needs a \"prefab\"");
    }
    // Must come before the components and children, which get `base` passed on: inside a prefab,
    // references start from its own root.
    if (prefabRoot) base = object;

    if (j.contains("name")) values_.readString(j["name"], file, pointerTo(where, "name"), object->name);
    if (j.contains("tag")) values_.readString(j["tag"], file, pointerTo(where, "tag"), object->tag);
    if (j.contains("active")) {
        const json& a = j["active"];
        if (a.is_boolean()) object->setActiveFlag(a.get<bool>());
        else fail(file, pointerTo(where, "active"), std::string("expected true or false, found ") + a.type_name());
    }
    Transform& t = object->transform();
    if (j.contains("position")) values_.readVec(j["position"], file, pointerTo(where, "position"), &t.localPosition.x, 3);
    if (j.contains("rotation")) {
        // Read into a temporary because the file gives degrees and the transform holds a
        // quaternion; on a fault the old rotation stays.
        vec3 euler{0.0f};
        if (values_.readVec(j["rotation"], file, pointerTo(where, "rotation"), &euler.x, 3))
            t.localRotation = quatFromEulerDegrees(euler);
    }
    if (j.contains("scale")) values_.readVec(j["scale"], file, pointerTo(where, "scale"), &t.localScale.x, 3);

    if (j.contains("components")) {
        const json& list = j["components"];
        const std::string at = pointerTo(where, "components");
        if (!list.is_array()) fail(file, at, std::string("expected an array of components, found ") + list.type_name());
        else
            for (size_t i = 0; i < list.size(); ++i) addComponent(*object, list[i], file, pointerTo(at, i), base);
    }
    // Overrides are applied after the components listed here are added and before the children
    // listed here are built.
    if (j.contains("overrides")) prefabs_.applyOverrides(*object, j["overrides"], file, pointerTo(where, "overrides"), base);
    if (j.contains("children")) buildList(j["children"], file, pointerTo(where, "children"), object, base);
    return object;
}

void ObjectTreeBuilder::addComponent(SceneObject& object, const json& j, const std::string& file,
                                     const std::string& where, SceneObject* base) {
    if (!j.is_object()) return fail(file, where, std::string("expected a component object, found ") + j.type_name());
    if (!j.contains("type") || !j["type"].is_string())
        return fail(file, pointerTo(where, "type"), "every component needs a \"type\" string");
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = registry_.find(typeName);
    if (!type) return fail(file, pointerTo(where, "type"), "unknown component type \"" + typeName + "\"");
    std::unique_ptr<Component> c = type->create();
    // Attached while still owned here. The next line moves the pointer into the object, so from
    // then on the component is reached through `added`.
    c->attach(object, *type);
    Component& added = object.addComponent(std::move(c));
    references_.checkLater(added, file, where);
    // The final true lets the "type" key pass, as it is no field. A component with faulty fields
    // stays on the object.
    values_.readFields(added, j, file, where, base, true);
}
}  // namespace tarla
