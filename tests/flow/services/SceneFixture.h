#pragma once
// Builds a small scene in code, the way the scene loader does, with the flow components, in a
// context of its own: nothing carries over from one test to the next.
#include <gtest/gtest.h>
#include <memory>
#include "flow/FlowComponents.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "SceneFrame.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"

namespace tarla::testing {
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        context.registry = &registry;
        registerFlowComponents(registry);
        Log::setEcho(false);
        Log::clear();
    }
    ~SceneFixture() override {
        scene->destroy();
        Log::setEcho(true);
    }
    // Ends the scene and starts building a fresh one.
    void newScene() {
        scene->destroy();
        scene = std::make_unique<Scene>("test", 0);
    }

    template <class T> T& add(SceneObject& o, const char* typeName) {
        const ComponentType* type = registry.find(typeName);
        EXPECT_NE(type, nullptr) << typeName;
        std::unique_ptr<Component> c = type->create();
        c->attach(o, *type);
        return static_cast<T&>(o.addComponent(std::move(c)));
    }

    // Before the scene, which is made in this context and goes first.
    EngineContext context;
    EngineContext::Use running{context};
    ComponentRegistry registry;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("test", 0);
};
}  // namespace tarla::testing
