#pragma once
// What every test and benchmark that runs engine code stands on: a context of its own, made the
// running one for as long as the scope lives, and the component types that the components of a
// scene built in code are made from. Engine code outside any such scope (or any engine) stops
// the program, so nothing a test sets can land in a context its frames never read.
//
// A fixture derives from it first, so the context is running before any of its members (a
// scene, a renderer) is made and until they are gone:
//     class MyTest : public ::testing::Test, protected tarla::testing::EngineScope { ... };
// An Engine made inside the scope runs its own context and starts from this one's plugs and
// settings; when the engine goes, this context runs again. A scope made inside another scope
// starts from that one's plugs and settings the same way.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include "shared/Describe.h"
#include "shared/SceneObject.h"
#include "shared/engine/EngineContext.h"

namespace tarla::testing {
class EngineScope {
public:
    EngineScope() {
        if (outer_) engineContext.startFrom(*outer_);
        engineContext.registry = &registry;
    }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

    // A component made from its registered type, as the scene loader makes one (not created yet).
    template <class T> T& add(SceneObject& object) { return make<T>(object, registry.find(typeid(T)), typeid(T).name()); }
    // The same, by the name the scene files use.
    template <class T> T& add(SceneObject& object, const char* typeName) {
        return make<T>(object, registry.find(typeName), typeName);
    }

private:
    // A scope made inside another (or inside an engine) starts from its plugs, as an engine does.
    EngineContext* outer_ = EngineContext::runningOrNone();

public:
    EngineContext engineContext;
    EngineContext::Use running{engineContext};
    ComponentRegistry registry;

private:
    template <class T> T& make(SceneObject& object, const ComponentType* type, const char* what) {
        // A test fails on the exception; a benchmark stops with it.
        if (!type) throw std::logic_error(std::string(what) + " is not a registered component type");
        std::unique_ptr<Component> c = type->create();
        c->attach(object, *type);
        return static_cast<T&>(object.addComponent(std::move(c)));
    }
};
}  // namespace tarla::testing
