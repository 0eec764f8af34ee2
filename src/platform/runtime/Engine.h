#pragma once
#include <chrono>
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/BuildList.h"
#include "platform/seam/FrameHooks.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/ui/UiSystem.h"
#include "shared/Describe.h"
#include "shared/Math.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
class Scene;
class StorePrefs;
class PlayScript;

struct EngineConfig {
    std::string assetsRoot;
    std::string prefsPath;           // the SQLite store; empty: in memory (tests)
    ivec2 windowSize{1280, 720};
    // Pixels at the window's left, top, right and bottom edges that the UI stays out of.
    glm::ivec4 safeArea{0};
    float stepTime = 1.0f / 50.0f;
    int maxPhysicsStepsPerFrame = 8; // a long frame drops physics time beyond this
};

// The running game: its context, component types, assets, the build list, the preferences, the
// scene and the one function that runs a frame. The engine made last is the running one between
// frames; each engine's own calls (frame, loadScene, ...) run in its context, so several engines
// can take turns in one process.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineContext& context() { return context_; }
    ComponentRegistry& registry() { return registry_; }
    AssetLibrary& assets() { return assets_; }
    SceneLoader& loader() { return loader_; }
    const BuildList& buildList() const { return buildList_; }
    UiSystem& ui() { return ui_; }
    StorePrefs* prefs() { return prefs_.get(); }
    Scene* scene() { return scene_.get(); }
    const EngineConfig& config() const { return config_; }

    // Reads the build list.
    Checked init();
    // Loads and starts a scene now (the first scene, tests). A failure leaves the current one.
    Checked loadScene(const std::string& name);

    void setPhysics(PhysicsHook* physics) { physics_ = physics; }
    void setRenderer(RenderHook* renderer) { renderer_ = renderer; }
    RenderHook* renderer() { return renderer_; }
    void setScript(PlayScript* script) { script_ = script; }
    void setWindowSize(ivec2 size);

    // One frame of dt seconds of game time (docs/frame.md); none while the game is paused.
    void frame(float dt, float unscaledDt);

    bool quitRequested() const;

    // What low memory gives back: things the game makes again when it needs them.
    struct Released {
        int poolTextures = 0;  // idle temporaries of the render-texture pool
        int files = 0;         // prefab files read and kept by the scene loader
    };
    Released releaseRebuildable();
    // The renderer has a new GPU context after losing the last: the scene's components refill
    // what they kept only on the GPU.
    void gpuRestarted();
    // Set by a failed play-script step; the run ends with exit code 2.
    void failScript(const std::string& message);
    const std::string& scriptError() const { return scriptError_; }

private:
    void runPhysics(float dt);
    void finishFrame();

    // First: it outlives everything below, which reaches it through the scene.
    EngineContext context_;
    EngineConfig config_;
    ComponentRegistry registry_;
    AssetLibrary assets_;
    SceneLoader loader_;
    BuildList buildList_;
    UiSystem ui_;
    std::unique_ptr<StorePrefs> prefs_;
    std::unique_ptr<Scene> scene_;
    PhysicsHook* physics_ = nullptr;
    RenderHook* renderer_ = nullptr;
    PlayScript* script_ = nullptr;
    float physicsAccumulator_ = 0.0f;
    std::string scriptError_;
    // Start of the previous frame, for the frame time; none before the first frame.
    std::chrono::steady_clock::time_point lastFrameStart_{};
};

// Registers the engine's own component types (UI, camera, advertising stand-in).
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace tarla
