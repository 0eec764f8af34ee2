#pragma once
// An engine over tests/data/runtime with the test components registered, and stand-ins for the
// physics and render rooms that write their calls into the journal.
#include <gtest/gtest.h>
#include <memory>
#include <string>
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

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine on tests/data/runtime running that scene.
    Engine& start(const std::string& scene, EngineConfig config = {});
    void frames(int count, float dt);
    void frame(float dt) { frames(1, dt); }
    Scene& scene() { return *engine_->scene(); }
    SceneObject& object(const std::string& path);
    // Error-level log lines containing that text.
    int errorLines(const std::string& part) const;
    std::string logText() const;

    // Declared before the engine, which keeps pointers to them until it is gone.
    JournalPhysics physics_;
    JournalRenderer renderer_;
    std::unique_ptr<Engine> engine_;
};
}  // namespace tarla::testing
