#pragma once
// The references of one load, which wait for the whole tree: an object may name one that comes
// later in the file. At the end each is resolved in the order it was read; then, when all of them
// resolved, every component of the load has its required references checked and then its rules
// (Describe::check), in the order the components were placed.
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
class Component;
class ComponentRegistry;
class Scene;
class SceneObject;
struct FieldInfo;
struct FieldType;

class ReferenceResolver {
public:
    // A reference field waiting for its object: component + field (+ list index) rather than an
    // address, since a later override may resize the list.
    struct Pending {
        Component* component;
        const FieldInfo* field;
        int index;              // -1: the field itself; else the entry of a list field
        const FieldType* type;  // of the field, or of the list's entries
        std::string path;
        SceneObject* base;      // the prefab root the path starts from; null: the scene's root
        std::string file, where;
        std::string componentName, operation, argument;  // bound calls
    };

    ReferenceResolver(const ComponentRegistry& registry, Scene& scene, DataErrors& errors);

    void add(Pending reference);
    // A field given again (an override) drops what was waiting for it: the new value replaces
    // the prefab's, references included.
    void forget(const Component& component, const FieldInfo& field);
    // A component built in this load, checked once the references are in.
    void checkLater(Component& component, const std::string& file, const std::string& where);
    void resolveAll();

private:
    struct Placed {
        Component* component;
        std::string file, where;
    };
    void fail(const std::string& file, const std::string& where, std::string message);
    SceneObject* findObject(const std::string& path, SceneObject* base) const;
    void resolve(const Pending& p);
    void checkRequired(const Placed& p);

    const ComponentRegistry& registry_;
    Scene& scene_;
    DataErrors& errors_;
    const size_t errorsBefore_;
    std::vector<Pending> pending_;
    std::vector<Placed> placed_;
};
}  // namespace tarla
