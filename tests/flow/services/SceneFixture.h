#pragma once
// Builds a small scene in code, the way the scene loader does, with the flow components, in a
// context of its own: nothing carries over from one test to the next.
#include <gtest/gtest.h>
#include <memory>
#include "flow/FlowComponents.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "EngineScope.h"
#include "SceneFrame.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"

namespace tarla::testing {
class SceneFixture : public ::testing::Test, protected EngineScope {
protected:
    SceneFixture() {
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


    std::unique_ptr<Scene> scene = std::make_unique<Scene>("test", 0);
};
}  // namespace tarla::testing
