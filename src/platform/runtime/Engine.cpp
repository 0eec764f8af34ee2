#include "platform/runtime/Engine.h"
#include "platform/files/DataFile.h"
#include <filesystem>
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Camera.h"
#include "shared/Game.h"
#include "shared/audio/AudioFrame.h"
#include "shared/Log.h"
#include "shared/Scene.h"
#include "shared/engine/FrameTimingsState.h"
#include "shared/engine/InputState.h"
#include "shared/engine/ScreenState.h"
#include "shared/engine/SceneRequests.h"
#include "shared/engine/TimeState.h"
#include "shared/render/GpuDevice.h"

namespace tarla {
namespace {
using Clock = std::chrono::steady_clock;

// How long a frame that saved something (a finish, a level-select press) waits for the commit
// before it is shown anyway: a commit takes a few milliseconds, tens on a loaded phone; past
// this the store is locked or full, and the frame shows the note below instead.
constexpr std::chrono::milliseconds durableWait{500};
// Over every frame while saved progress is not yet on disk.
constexpr std::string_view savingNote = "Kaydediliyor...";

float millisecondsSince(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const float ms = std::chrono::duration<float, std::milli>(now - mark).count();
    mark = now;
    return ms;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), assets_(config_.assetsRoot), loader_(registry_, assets_) {
    // Sound, physics and settings the platform set up before the engine (in a context of its
    // own, see runGame; a test's or a benchmark's scope) carry over into it; an engine made in no context starts with none.
    if (const EngineContext* before = EngineContext::runningOrNone()) context_.startFrom(*before);
    EngineContext::setRunning(&context_);
    registerEngineComponents(registry_);
    context_.registry = &registry_;
    if (!config_.prefsPath.empty()) {
        prefs_ = std::make_unique<StorePrefs>(config_.prefsPath);
        context_.plugs.prefs = prefs_.get();
    }
    context_.time.stepTime = config_.stepTime;
    setWindowSize(config_.windowSize);
    SceneRequests& r = context_.scenes;
    r.checkName = [this](std::string_view name) { return buildList_.check(name); };
    r.nameOfIndex = [this](int i) {
        return i >= 0 && size_t(i) < buildList_.names().size() ? buildList_.names()[size_t(i)] : std::string();
    };
}

Engine::~Engine() {
    EngineContext::Use use(context_);
    if (scene_) {
        scene_->destroy();
        if (physics_) physics_->sceneChanged(nullptr);
        if (renderer_) renderer_->sceneChanged(nullptr);
        scene_.reset();
    }
}

Checked Engine::init() { return buildList_.load(config_.assetsRoot); }

Engine::Released Engine::releaseRebuildable() {
    Released released;
    if (render::GpuDevice* gpu = render::currentGpu()) released.poolTextures = gpu->temporaries().dropIdle();
    released.files = loader_.forgetFiles();
    return released;
}

void Engine::gpuRestarted() {
    EngineContext::Use use(context_);
    if (scene_) scene_->runGpuRestarted();
}

void Engine::setWindowSize(ivec2 size) {
    EngineContext::Use use(context_);
    config_.windowSize = size;
    context_.screen.width = size.x;
    context_.screen.height = size.y;
    context_.screen.safeLeft = config_.safeArea.x;
    context_.screen.safeTop = config_.safeArea.y;
    context_.screen.safeRight = config_.safeArea.z;
    context_.screen.safeBottom = config_.safeArea.w;
    context_.input.setWindowHeight(size.y);
}

Checked Engine::loadScene(const std::string& name) {
    EngineContext::Use use(context_);
    if (Checked listed = buildList_.check(name); !listed) return DataError{BuildList::file, "", 0, listed.error().message};
    const std::string file = "scenes/" + name + ".json";
    if (Checked there = checkAssetFile(config_.assetsRoot, file); !there && there.error().message == "file not found")
        return DataError{file, "", 0, "scene \"" + name + "\" is on the build list but not made yet"};
    DataResult<std::unique_ptr<Scene>> loaded = loader_.load(name, buildList_.indexOf(name));
    if (!loaded) return loaded;
    std::unique_ptr<Scene> next = std::move(loaded).value();
    if (scene_) {
        scene_->destroy();
        if (physics_) physics_->sceneChanged(nullptr);
        if (renderer_) renderer_->sceneChanged(nullptr);
        scene_.reset();
    }
    ui_.reset();
    Game::setPaused(false);
    scene_ = std::move(next);
    scene_->makeRunning();
    SceneRequests& r = context_.scenes;
    r.activeName = scene_->name();
    r.activeIndex = scene_->buildIndex();
    if (physics_) physics_->sceneChanged(scene_.get());
    if (renderer_) renderer_->sceneChanged(scene_.get());
    scene_->start();
    return {};
}

bool Engine::quitRequested() const { return context_.scenes.quit; }

void Engine::failScript(const std::string& message) {
    EngineContext::Use use(context_);
    if (scriptError_.empty()) scriptError_ = message;
    Log::error(message);
    context_.scenes.quit = true;
}

// The frame. Every moment of every component happens here, in this order; docs/frame.md
// says the same in words.
void Engine::frame(float dt, float unscaledDt) {
    EngineContext::Use use(context_);
    Clock::time_point mark = Clock::now();
    FrameTimings& timings = frameTimingsState();
    if (lastFrameStart_ != Clock::time_point{}) {
        timings.frameMs = std::chrono::duration<float, std::milli>(mark - lastFrameStart_).count();
        timings.fps = timings.frameMs > 0.0f ? 1000.0f / timings.frameMs : 0.0f;
    }
    lastFrameStart_ = mark;

    // 0. Time. A paused game gets frames without game time: the clock, physics and timed
    // sequences stand still while the UI keeps running.
    const bool paused = Game::isPaused();
    if (paused) dt = 0.0f;
    TimeState& time = timeState();
    time.frameTime = dt;
    time.realFrameTime = unscaledDt;
    time.realTime += unscaledDt;
    time.gameTime += dt;
    time.frameNumber += 1;

    // 1. Input: what the platform (and the play script) delivered since the last frame.
    if (script_) script_->step(*this);
    if (quitRequested() || !scene_) return finishFrame();
    inputState().beginFrame(dt);
    Scene& scene = *scene_;

    // 2. First frame of components that were created since the last frame.
    scene.runFirstFrames();
    // 3. UI pointer events: press, drag, release on the element under the pointer.
    ui_.route(scene, config_.windowSize, inputState().pointerEvents());
    millisecondsSince(mark);
    // 4. Physics at its fixed rate: zero, one or several steps.
    if (!paused) runPhysics(dt);
    timings.physicsMs = millisecondsSince(mark);
    // 5. Every frame.
    scene.runUpdate();
    timings.updateMs = millisecondsSince(mark);
    // 6. Timed sequences whose wait is over.
    if (!paused) scene.runRoutines(time.gameTime, time.frameNumber);
    // 7. After all updates.
    scene.runAfterUpdate();
    // 7b. Sound follows the listener and the sources; clocks move on by the frame time.
    runAudioFrame(scene, dt);
    timings.afterUpdateMs = millisecondsSince(mark);
    // 8. Cameras render; after each, its after-render moment and the render-object pass.
    if (renderer_) {
        renderer_->render(scene, [&](Camera& camera) {
            scene.runAfterRender(camera.sceneObject());
            scene.runRenderObject();
        });
    }
    timings.renderMs = millisecondsSince(mark);
    // 9. Immediate-mode GUI.
    scene.runGui();
    float guiMs = millisecondsSince(mark);
    // 9b. What the frame saved is durable before the frame shows it (one commit for the frame).
    if (prefs_) {
        prefs_->saveFrame(durableWait);
        if (renderer_) renderer_->showNote(prefs_->savingBehind() ? savingNote : std::string_view());
    }
    millisecondsSince(mark);
    if (renderer_) renderer_->present();
    guiMs += millisecondsSince(mark);
    timings.guiMs = guiMs;
    // 10. Scene load or quit asked for during the frame.
    finishFrame();
}

void Engine::runPhysics(float dt) {
    TimeState& time = timeState();
    const float fixed = time.stepTime;
    physicsAccumulator_ = std::min(physicsAccumulator_ + dt, fixed * float(config_.maxPhysicsStepsPerFrame));
    const float frameDelta = time.frameTime;
    time.frameTime = fixed;
    while (physicsAccumulator_ >= fixed - 1e-6f) {
        physicsAccumulator_ -= fixed;
        scene_->runPhysicsStep();
        if (physics_) physics_->step(*scene_, fixed);
    }
    time.frameTime = frameDelta;
}

void Engine::finishFrame() {
    // Changes of a frame that was not drawn to the end (a quit, no scene) go to be saved without
    // waiting; news from the store comes in.
    if (prefs_) prefs_->endFrame();
    SceneRequests& r = sceneRequests();
    if (r.quit || !r.loadPending) return;
    r.loadPending = false;
    const std::string name = r.loadName;
    if (Checked loaded = loadScene(name); !loaded) {
        const DataErrors& errors = loaded.errors();
        // One line for the player's log: a broken shader shows in hundreds of places at once.
        // check-scenes lists every fault.
        std::string line = "scene load refused: \"" + name + "\": ";
        line += errors.empty() ? "it did not load" : errors.front().text();
        if (errors.size() > 1)
            line += " (and " + std::to_string(errors.size() - 1) + " more faults; tarla check-scenes lists them all)";
        Log::error(line);
        r.refusedName = name;
        return;
    }
    physicsAccumulator_ = 0.0f;
}
}  // namespace tarla
