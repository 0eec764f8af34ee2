/*
 * Keeps the object tree and its active flags, and hands creation of components to the scene. The
 * tree links are plain pointers; the scene owns the objects, while each object owns its
 * components.
 */
#include "shared/SceneObject.h"
#include <algorithm>
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla {
SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene) {}
// Defined here, where Component is a complete type, as deleting the owned components requires.
SceneObject::~SceneObject() = default;

bool SceneObject::activeWithParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // Switching off only clears the flag; the scene's passes check activity themselves.
    if (active) scene_.activate(*this);
}

// Null makes the object a root. The local transform is left as it is, so the world position
// follows the new parent.
void SceneObject::setParent(SceneObject* parent) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

SceneObject* SceneObject::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* c : children_) {
        if (c->name != first) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name, so a miss below one goes on to the next.
        if (SceneObject* hit = c->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}
}  // namespace tarla

namespace tarla {
Component* SceneObject::addComponentOfType(const std::type_info& cppType) {
    const ComponentRegistry* registry = ComponentRegistry::current();
    const ComponentType* type = registry ? registry->find(cppType) : nullptr;
    if (!type) return nullptr;
    std::unique_ptr<Component> c = type->create();
    // Attached before activation, because the scene's create() reads the component's type.
    c->attach(*this, *type);
    Component& added = addComponent(std::move(c));
    // Creates the new component at once in a started scene if the object is active; before that,
    // start() picks it up.
    scene_.activate(*this);
    return &added;
}
}  // namespace tarla
