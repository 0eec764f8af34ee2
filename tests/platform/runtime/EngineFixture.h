#pragma once
// An engine over tests/data/runtime with the test components registered, and stand-ins for the
// physics and render rooms that write their calls into the journal.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "EngineRig.h"
#include "TestComponents.h"
#include "platform/runtime/Engine.h"
#include "shared/Scene.h"

namespace tarla::testing {
class JournalPhysics final : public PhysicsHook {
public:
    void step(Scene&, float) override { journal().push_back("physics.step"); }
    void sceneChanged(Scene* scene) override { journal().push_back(scene ? "physics.scene " + scene->name() : "physics.none"); }
};

// Renders nothing; calls the after-camera moments for each enabled camera, as the renderer does.
class JournalRenderer final : public RenderHook {
public:
    void render(Scene& scene, const std::function<void(Camera&)>& afterCamera) override;
    void showNote(std::string_view) override {}
    void present() override { journal().push_back("render.present"); }
    Checked screenshot(const std::string&) override { return {}; }
    void sceneChanged(Scene* scene) override { journal().push_back(scene ? "render.scene " + scene->name() : "render.none"); }
    int liveGpuObjects() const override { return 0; }
};

class EngineTest : public ::testing::Test, protected EngineRig {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine on tests/data/runtime with the test components, running that scene.
    Engine& start(const std::string& scene, EngineConfig config = {});
    // Error-level log lines containing that text.
    int errorLines(const std::string& part) const;
    std::string logText() const;

    // The engine keeps pointers to them: TearDown ends it first.
    JournalPhysics physics_;
    JournalRenderer renderer_;
};
}  // namespace tarla::testing
