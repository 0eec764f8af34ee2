/*
 * Turns the object paths read from scene and prefab files into pointers, written straight into
 * component fields through their type descriptors. While the tree is being built, add queues
 * references, forget drops replaced ones and checkLater notes components; resolveAll then has to
 * run once the tree is complete. It works in three passes: references, required fields, then the
 * components' own checks. The later passes run only if the shared error list has not grown since
 * this object was constructed, so a fault reported there by other code holds them back too.
 */
#include "platform/runtime/ReferenceResolver.h"
#include <string_view>
#include "platform/json/JsonPointer.h"
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla {
namespace {
// A list counts by what its entries are, however deeply lists are nested. Assets are not among the
// kinds that wait, although isEmptyReference below can test them.
bool isReference(const FieldType& t) {
    if (t.kind == FieldKind::Array) return isReference(*t.element);
    return t.kind == FieldKind::Object || t.kind == FieldKind::Transform || t.kind == FieldKind::Component ||
           t.kind == FieldKind::Call;
}

// addr must point to storage of exactly the kind t describes, since the casts are unchecked. Kinds
// not listed, lists included, count as filled.
bool isEmptyReference(const FieldType& t, void* addr) {
    switch (t.kind) {
        case FieldKind::Object: return *static_cast<SceneObject**>(addr) == nullptr;
        case FieldKind::Transform: return *static_cast<Transform**>(addr) == nullptr;
        case FieldKind::Component: return t.readComponent(addr) == nullptr;
        case FieldKind::Asset: return t.readAsset(addr) == nullptr;
        case FieldKind::Call: return static_cast<OperationCall*>(addr)->target == nullptr;
        default: return false;
    }
}
}  // namespace

ReferenceResolver::ReferenceResolver(const ComponentRegistry& registry, Scene& scene, DataErrors& errors)
    : registry_(registry), scene_(scene), errors_(errors), errorsBefore_(errors.size()) {}

void ReferenceResolver::add(Pending reference) { pending_.push_back(std::move(reference)); }

void ReferenceResolver::forget(const Component& component, const FieldInfo& field) {
    // Only reference fields ever wait; the test spares a walk of the list for every other field.
    if (!isReference(*field.type)) return;
    // Matching ignores the index, so every waiting entry of a list field goes at once. If an
    // override cut a list from three entries to one, a leftover with index 2 would make resolve
    // ask for an entry that is gone.
    std::erase_if(pending_, [&](const Pending& p) { return p.component == &component && p.field == &field; });
}

// Only the address is kept, so the component must stay alive and in place until resolveAll has
// run.
void ReferenceResolver::checkLater(Component& component, const std::string& file, const std::string& where) {
    placed_.push_back({&component, file, where});
}

void ReferenceResolver::resolveAll() {
    for (const Pending& p : pending_) resolve(p);
    pending_.clear();
    // A reference that did not resolve has been reported already.
    if (errors_.size() == errorsBefore_)
        for (const Placed& p : placed_) checkRequired(p);
    // The count is tested again because checkRequired may have added faults; a check can therefore
    // rely on the required references being set. An empty string from a check means it passed, and
    // one failure does not stop the remaining checks.
    if (errors_.size() == errorsBefore_)
        for (const Placed& p : placed_)
            for (const ComponentCheck& check : p.component->type().checks)
                if (std::string why = check(*p.component); !why.empty())
                    fail(p.file, check.field.empty() ? p.where : pointerTo(p.where, check.field),
                         p.component->type().name + ": " + why);
}

void ReferenceResolver::fail(const std::string& file, const std::string& where, std::string message) {
    errors_.push_back({file, where, 0, std::move(message)});
}

// With a base the path is relative to it, and an empty path means the base itself. Without one,
// the first segment names a parentless object: "Yard/Gate/Lock" looks for a root "Yard", then for
// "Gate/Lock" inside it.
SceneObject* ReferenceResolver::findObject(const std::string& path, SceneObject* base) const {
    if (base) return path.empty() ? base : base->find(path);
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& o : scene_.objects()) {
        if (o->parent() || o->name != first) continue;
        if (slash == std::string::npos) return o.get();
        // A miss moves on to the next root, as several may share the name and only a later one may
        // hold the rest of the path.
        if (SceneObject* hit = o->find(std::string_view(path).substr(slash + 1))) return hit;
    }
    return nullptr;
}

void ReferenceResolver::resolve(const Pending& p) {
    // The address is worked out only now, because a list resized after the reference was queued
    // may have moved its entries.
    void* addr = p.field->address(*p.component);
    if (p.index >= 0) addr = p.field->type->arrayAt(addr, size_t(p.index));
    SceneObject* target = findObject(p.path, p.base);
    const std::string where = p.base ? "in its prefab" : "in this scene";
    // In a prefab "" is its root, so a call without a target reaches the root.
    if (!target)
        return fail(p.file, p.type->kind == FieldKind::Call ? pointerTo(p.where, "target") : p.where,
                    "reference \"" + p.path + "\" names no object " + where);
    switch (p.type->kind) {
        case FieldKind::Object: *static_cast<SceneObject**>(addr) = target; return;
        case FieldKind::Transform: *static_cast<Transform**>(addr) = &target->transform(); return;
        case FieldKind::Component: {
            // assignComponent does both the type test and the write, so the first component it
            // accepts ends the search.
            for (auto& c : target->components())
                if (p.type->assignComponent(addr, c.get())) return;
            // Looked up only to name the type in the message; an unregistered type reads as
            // "matching".
            const ComponentType* wanted = registry_.find(*p.type->componentType);
            return fail(p.file, p.where,
                        "object \"" + p.path + "\" has no " + (wanted ? wanted->name : "matching") + " component");
        }
        // Every test comes before the first write, so a call that fails leaves the OperationCall
        // as it was rather than half bound.
        case FieldKind::Call: {
            const ComponentType* type = registry_.find(p.componentName);
            if (!type)
                return fail(p.file, pointerTo(p.where, "component"), "unknown component type \"" + p.componentName + "\"");
            Component* component = nullptr;
            // Keeps the first component of the type; later ones do not replace it.
            for (auto& c : target->components())
                if (&c->type() == type) component = component ? component : c.get();
            if (!component)
                return fail(p.file, pointerTo(p.where, "target"),
                            "object \"" + p.path + "\" has no " + p.componentName + " component");
            const OperationInfo* op = type->findOperation(p.operation);
            if (!op)
                return fail(p.file, pointerTo(p.where, "call"), p.componentName + " has no operation \"" + p.operation + "\"");
            // Only a superfluous argument is a fault: an operation that takes a string may be
            // given an empty one.
            if (!op->takesString && !p.argument.empty())
                return fail(p.file, pointerTo(p.where, "arg"), p.componentName + "." + p.operation + " takes no argument");
            auto* call = static_cast<OperationCall*>(addr);
            call->target = component;
            call->operation = op;
            call->argument = p.argument;
            return;
        }
        default: return;
    }
}

// Reports every gap it finds instead of stopping at the first, so one load can list them all.
void ReferenceResolver::checkRequired(const Placed& p) {
    for (const FieldInfo& f : p.component->type().fields) {
        if (!f.required) continue;
        void* addr = f.address(*p.component);
        const std::string at = pointerTo(p.where, f.name);
        if (f.type->kind == FieldKind::Array) {
            const size_t n = f.type->arraySize(addr);
            if (n == 0) fail(p.file, at, p.component->type().name + "." + f.name + " must list at least one entry");
            // Each entry is judged by itself: in a list of three with only the middle one empty, a
            // single fault is reported, at index 1. An empty list skips this loop and has just the
            // fault above.
            for (size_t i = 0; i < n; ++i)
                if (isEmptyReference(*f.type->element, f.type->arrayAt(addr, i)))
                    fail(p.file, pointerTo(at, i), p.component->type().name + "." + f.name + " has an empty entry");
        } else if (isEmptyReference(*f.type, addr)) {
            fail(p.file, at, p.component->type().name + "." + f.name + " must be set");
        }
    }
}
}  // namespace tarla
