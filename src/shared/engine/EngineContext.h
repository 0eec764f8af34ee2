#pragma once
#include <memory>
#include <random>
#include <source_location>
#include "shared/FrameTimings.h"
#include "shared/Settings.h"
#include "shared/engine/InputState.h"
#include "shared/engine/SceneRequests.h"
#include "shared/engine/ScreenState.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/PhysicsSettings.h"
#include "shared/render/ProgramTurns.h"

namespace tarla {
class Advertising;
class AudioServer;
class Camera;
class CameraRenderer;
class ComponentRegistry;
class PhysicsServer;
class PrefsBackend;
class Scene;
class SettingsBackend;

// What the platform rooms plug into a running game. The platform often sets these up before
// the engine exists (the app opens sound and the physics world first), so an engine starts
// with the plug-ins of the context that was running when it was made.
struct PlatformPlugs {
    PhysicsServer* physics = nullptr;
    AudioServer* audio = nullptr;
    unsigned audioGeneration = 1;
    PrefsBackend* prefs = nullptr;        // null: the context's own memory store
    SettingsBackend* settings = nullptr;  // null: the context's own settings in memory
    CameraRenderer* cameraRenderer = nullptr;
    PhysicsSettings physicsSettings;
    unsigned physicsSettingsVersion = 0;
    float listenerVolume = 1.0f;
};

// Everything a running game changes as it runs: the clock, input, the screen, the scene
// requests, the frame's figures, the component types, the platform plug-ins. An engine owns
// one; the call-site API (Time::frameTime(), Input::axis(), Scenes::load(), ...) reads the
// context of the engine whose scene is being run.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    TimeState time;
    InputState input;
    ScreenState screen;
    SceneRequests scenes;
    FrameTimings timings;
    bool paused = false;
    const ComponentRegistry* registry = nullptr;
    // The scene being run: the renderer's and the sound's lists of live components are its.
    Scene* scene = nullptr;
    PlatformPlugs plugs;
    GameSettings memorySettings;
    std::unique_ptr<PrefsBackend> memoryPrefs;
    std::mt19937 random{12345u};
    Camera* renderingCamera = nullptr;
    ProgramTurns programTurns;
    Advertising* advertising = nullptr;
    int advertRequests = 0;

    // The context being run. Engine code that runs with none (a test or a benchmark that made
    // no engine, a platform room used before the app's engine exists) is a fault: it is named
    // with its call site on stderr and the program stops, instead of writing into a context no
    // frame will ever read.
    static EngineContext& running(std::source_location caller = std::source_location::current());
    // The context being run, or null. Only for code that may run outside any engine and says
    // so by asking this: an engine starts from the plugs of the context it is made in, if any.
    static EngineContext* runningOrNone();
    // Makes a context the running one (null: none). When a running context goes, the one it
    // replaced runs again if it still exists.
    static void setRunning(EngineContext* context);
    bool isRunning() const;
    // Takes over what the platform set up in another context: its plugs and its settings.
    void startFrom(const EngineContext& outer);

    // Makes a context the running one for a scope and puts the previous one back after it, so
    // two engines can take turns in one process.
    class Use {
    public:
        explicit Use(EngineContext& context);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        EngineContext* previous_;
    };

private:
    EngineContext* replaced_ = nullptr;
};
}  // namespace tarla
