#pragma once
#include <memory>
#include <string>
#include <vector>
#include "shared/Transform.h"

namespace tarla {
class Component;
class Scene;

// An object of the loaded scene: name, tag, active flag, transform, components, children.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeFlag() const { return active_; }
    // Active and all ancestors active.
    bool activeWithParents() const;
    // Activating an object whose components were never created creates them (and they get
    // their first frame before their next update).
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    void setParent(SceneObject* parent);
    // Child by name, or by a path of names separated by '/'.
    SceneObject* find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* findComponent() const;
    // Adds a component of a registered type at run time; it is created at once if the object is
    // active in a running scene. Null if the type is not registered.
    template <class T> T* addComponent();
    template <class T> T* findInChildren() const;
    template <class T> void findAllInChildren(std::vector<T*>& out) const;

    Scene& scene() const { return scene_; }

    // Used by the runtime and the scene loader.
    Component& addComponent(std::unique_ptr<Component> component);
    Component* addComponentOfType(const std::type_info& type);
    void setActiveFlag(bool active) { active_ = active; }

private:
    Scene& scene_;
    Transform transform_{*this};
    bool active_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};
}  // namespace tarla

#include "shared/Component.h"

namespace tarla {
template <class T> T* SceneObject::findComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T> T* SceneObject::addComponent() {
    return static_cast<T*>(addComponentOfType(typeid(T)));
}
template <class T> T* SceneObject::findInChildren() const {
    if (auto* t = findComponent<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->findInChildren<T>()) return t;
    return nullptr;
}
template <class T> void SceneObject::findAllInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->findAllInChildren(out);
}
}  // namespace tarla
