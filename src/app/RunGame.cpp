#include "app/RunGame.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "app/AppLifecycle.h"
#include "app/GameComponents.h"
#include "app/RunSummary.h"
#include "app/SdlInput.h"
#include "app/StopSignals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "shared/physics/PhysicsServer.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayRecorder.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/SettingsFile.h"
#include "platform/store/PlayerFolders.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/HeadlessGlContext.h"
#include "platform/window/SdlGlWindow.h"
#include "shared/Game.h"
#include "shared/Log.h"
#include "shared/Settings.h"
#include "shared/audio/AudioListener.h"
#include "shared/Scenes.h"
#include "shared/Scene.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/InputState.h"
#include "shared/engine/TimeState.h"

namespace tarla {
namespace {
constexpr float headlessDt = 1.0f / 60.0f;
// Headless with neither --frames nor --play: run this long, then stop.
constexpr int headlessDefaultFrames = 300;
// The window's size, and the size headless runs render at.
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;

void reportErrors(const DataErrors& errors) {
    for (const DataError& e : errors) Log::error(e.text());
}

class Clock {
public:
    float lap() {
        const auto now = std::chrono::steady_clock::now();
        const float s = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return s;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Where a run draws: a window, or a headless context rendering offscreen at the window's size;
// nothing at all with --no-render.
struct Display {
    std::unique_ptr<window::SdlGlWindow> window;
    std::unique_ptr<window::HeadlessGlContext> headless;
    std::unique_ptr<gles::Renderer> renderer;

    ~Display() { close(); }
    // The renderer goes before its context.
    void close() {
        renderer.reset();
        headless.reset();
        window.reset();
    }
};

void logRendererFault(const std::string& text) { Log::error("renderer: " + text); }

bool takesScreenshots(const PlayScript& script) {
    for (const PlayScript::Step& step : script.steps())
        if (step.kind == PlayScript::Step::Kind::Screenshot) return true;
    return false;
}

// False when the run cannot start; the reason has been printed.
bool openDisplay(const Options& o, const std::string& assetsRoot, Display& out) {
    if (o.noRender) return true;
    window::GlContext* context = nullptr;
    std::string error;
    if (!o.headless) {
        const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
        // With no display SDL falls back to drivers that show nothing. A hidden window is what
        // the player asked for only when SDL_VIDEODRIVER names the offscreen driver (tests, the
        // recorder); the dummy driver has no GL at all.
        const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool hiddenAsked = driver && asked && std::strcmp(driver, "offscreen") == 0 && std::strcmp(asked, driver) == 0;
        if (!initialised || !driver || (std::strcmp(driver, "offscreen") == 0 && !hiddenAsked) ||
            std::strcmp(driver, "dummy") == 0) {
            std::fprintf(stderr,
                         "tarla: no display to open a window on (%s).\n"
                         "Run `tarla --headless` to play without a window.\n",
                         initialised ? "no video device" : SDL_GetError());
            if (initialised) SDL_Quit();
            return false;
        }
        openAccelerometer();
        window::SdlGlWindow::Options options;
        options.width = o.width > 0 ? o.width : windowWidth;
        options.height = o.height > 0 ? o.height : windowHeight;
        out.window = window::SdlGlWindow::create(options, error);
        if (!out.window) {
            std::fprintf(stderr, "tarla: cannot open a window (%s).\nRun `tarla --headless` to play without a window.\n",
                         error.c_str());
            SDL_Quit();
            return false;
        }
        context = out.window.get();
    } else {
        out.headless = window::HeadlessGlContext::create(window::HeadlessGlContext::Options{false}, error);
        if (!out.headless) {
            std::fprintf(stderr, "tarla: no OpenGL ES context to render with (%s).\n"
                                 "Run `tarla --no-render` to play without drawing.\n", error.c_str());
            return false;
        }
        context = out.headless.get();
    }
    gles::Renderer::Options options;
    options.assetsRoot = assetsRoot;
    options.headlessScreenSize = {o.width > 0 ? o.width : windowWidth, o.height > 0 ? o.height : windowHeight};
    // A window shows the frame it is drawn into unless the run will read it back after the swap
    // (a screenshot at the end; a script's screenshot steps ask once the script is read): the
    // copy from a kept frame costs the software rasterizer as much as a few milliseconds a frame.
    options.keepWindowFrame = !o.screenshotFile.empty();
    options.deviceLimits = o.deviceLimits;
    out.renderer = gles::Renderer::create(*context, options, error);
    if (!out.renderer) {
        std::fprintf(stderr, "tarla: the renderer did not start: %s\n", error.c_str());
        const bool hadWindow = out.window != nullptr;
        out.close();
        if (hadWindow) SDL_Quit();
        return false;
    }
    out.renderer->device().log = logRendererFault;
    if (!out.renderer->device().limits().isFull())
        Log::info("renderer: playing under the device limits \"" + out.renderer->device().limits().name + "\"");
    out.renderer->device().debug().onError = logRendererFault;
    return true;
}

int finish(Engine& engine, const Options& o, RunSummary& summary) {
    int code = engine.scriptError().empty() ? 0 : 2;
    if (!o.screenshotFile.empty()) {
        if (!engine.renderer()) Log::info("screenshot " + o.screenshotFile + " skipped: nothing is rendered in this run");
        else if (Checked shot = engine.renderer()->screenshot(o.screenshotFile); !shot) {
            Log::error(shot.error().text());
            code = code ? code : 1;
        } else {
            summary.screenshotWritten = true;
        }
    }
    if (!o.dumpFile.empty()) {
        if (Checked dumped = writeDump(engine, o.dumpFile); !dumped) {
            Log::error(dumped.error().text());
            code = code ? code : 1;
        } else {
            summary.dumpWritten = true;
        }
    }
    return code;
}

// The line a headless or scripted run ends with, on stdout.
void printSummary(Engine& engine, const Options& o, RunSummary& summary, int code) {
    summary.scene = engine.scene() ? engine.scene()->name() : "";
    summary.frames = timeState().frameNumber;
    summary.gameSeconds = timeState().gameTime;
    summary.dumpFile = o.dumpFile;
    summary.screenshotFile = o.screenshotFile;
    summary.exitCode = code;
    std::printf("%s\n", summaryLine(summary).c_str());
    std::fflush(stdout);
}
}  // namespace

int runGame(const Options& o, const std::string& assetsRoot) {
    // Before SDL starts, which would take SIGINT and SIGTERM for itself.
    StopSignals stopSignals;
    Display display;
    if (!openDisplay(o, assetsRoot, display)) return 1;
    SDL_Window* window = display.window ? display.window->sdlWindow() : nullptr;

    EngineConfig config;
    config.assetsRoot = assetsRoot;
    config.windowSize = {o.width > 0 ? o.width : windowWidth, o.height > 0 ? o.height : windowHeight};
    config.safeArea = {o.safeLeft, o.safeTop, o.safeRight, o.safeBottom};
    if (window) SDL_GetWindowSize(window, &config.windowSize.x, &config.windowSize.y);
    const store::PlayerFolders folders = store::playerFolders();
    if (!folders.note.empty() && ((o.prefsPath.empty() && folders.prefsUnderHome) ||
                                  (o.settingsPath.empty() && folders.settingsUnderHome)))
        Log::info(folders.note);
    config.prefsPath = o.prefsPath.empty() ? store::defaultPrefsPath() : o.prefsPath;
    // No home folder at all: the progress lasts for this run (the line above said so).
    if (config.prefsPath.empty()) config.prefsPath = ":memory:";
    int code = 0;
    // The platform rooms are set up before the engine exists, in a context of their own; the
    // engine starts from its plugs, and it is running again once the engine has gone.
    EngineContext platformSetup;
    EngineContext::Use settingUp(platformSetup);
    {
        // The player's settings, read before the first scene so that its sounds start at their volume.
        SettingsFile settings(o.settingsPath.empty() ? folders.settingsFile : o.settingsPath);
        setSettingsBackend(&settings);
        // Sound outlives the scenes: the first scene's sounds start as it loads.
        AudioSystem audio({.mute = o.mute});
        AudioListener::setVolume(Settings::effectiveVolume());
        // The physics world outlives the scenes too; the bodies of a scene leave it as the scene ends.
        BulletWorld physics;
        installPhysicsServer(&physics);
        // Made before the engine, which tells it when the last scene has gone.
        std::unique_ptr<gles::SceneRenderer> sceneRenderer;
        Engine engine(config);
        engine.setPhysics(&physics);
        const bool settingsRead = registerGameComponents(engine);
        if (display.renderer) {
            gles::installRenderAssetLoaders(engine.assets(), display.renderer->assets());
            auto defaults = gles::SceneRenderer::loadDefaults(display.renderer->assets());
            for (const auto& m : defaults.missing) Log::error(std::string("renderer: ") + m.what + ": " + m.error.text());
            sceneRenderer = std::make_unique<gles::SceneRenderer>(*display.renderer, std::move(defaults));
            engine.setRenderer(sceneRenderer.get());
        }
        Checked init = engine.init();
        const bool ready = init.ok() && settingsRead;
        const std::string start =
            !o.scene.empty() ? o.scene : (engine.buildList().names().empty() ? "" : engine.buildList().names()[0]);
        if (!ready) {
            reportErrors(init.errors());
            code = 1;
        } else if (Checked loaded = engine.loadScene(start); !loaded) {
            reportErrors(loaded.errors());
            if (engine.buildList().indexOf(start) < 0) {
                std::string names;
                for (const std::string& n : engine.buildList().names()) names += (names.empty() ? "" : ", ") + n;
                Log::error("the scenes are: " + names);
            }
            code = 1;
        }
        PlayScript script;
        if (code == 0 && !o.playFile.empty()) {
            if (Checked read = script.load(o.playFile); !read) {
                reportErrors(read.errors());
                code = 2;
            } else {
                engine.setScript(&script);
                if (display.renderer && takesScreenshots(script)) {
                    std::string error;
                    if (!display.renderer->device().keepWindowFrame(error)) {
                        Log::error("renderer: " + error);
                        code = 1;
                    }
                }
            }
        }
        // A recording replays the same play only at a fixed frame time: --dt, the script's, or the
        // headless one, in a window as well.
        const float fixedDt = o.dt ? *o.dt : script.frameTime() > 0.0f ? script.frameTime() : headlessDt;
        const bool fixedStep = o.dt || !o.recordFile.empty() || script.frameTime() > 0.0f;
        PlayRecorder recorder;
        if (code == 0 && !o.recordFile.empty()) {
            if (Checked opened = recorder.open(o.recordFile, fixedDt); !opened) {
                reportErrors(opened.errors());
                code = 1;
            } else {
                inputState().setListener(&recorder);
            }
        }
        // A window's app can be sent to the background, woken and ended by the system.
        std::unique_ptr<AppLifecycle> lifecycle;
        if (window) lifecycle = std::make_unique<AppLifecycle>(engine, audio.mode() == AudioMode::Sound ? &audio : nullptr);
        if (code == 0) {
            int frameLimit = o.frames.value_or(0);
            if (o.headless && !o.frames && o.playFile.empty()) frameLimit = headlessDefaultFrames;
            Clock clock;
            for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
                if (StopSignals::received() || (lifecycle && lifecycle->terminating())) break;
                float real = clock.lap();
                if (window) {
                    SDL_Event e;
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    while (SDL_PollEvent(&e)) {
                        if (e.type == SDL_QUIT) App::quit();
                        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                            engine.setWindowSize({e.window.data1, e.window.data2});
                        // A phone call or another app in front: the drive waits for the player.
                        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                          e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                            Game::setPaused(true);
                        // F11: fullscreen (the desktop's size) and back, kept in the settings.
                        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                            GameSettings s = Settings::get();
                            s.fullscreen = !s.fullscreen;
                            Settings::set(s);
                        }
                        feedSdlEvent(e, w, h);
                    }
                    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    if (full != Settings::get().fullscreen)
                        SDL_SetWindowFullscreen(window, Settings::get().fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                // In the background nothing is drawn (a phone has taken the surface away) and the
                // frame count waits.
                if (lifecycle && lifecycle->inBackground()) {
                    if (engine.quitRequested()) break;
                    SDL_WaitEventTimeout(nullptr, 100);
                    --frame;
                    continue;
                }
                const float dt = (window && !fixedStep) ? std::min(real, 0.1f) : fixedDt;
                {
                    std::unique_lock<std::recursive_mutex> frameLock;
                    if (lifecycle) frameLock = std::unique_lock(lifecycle->frameLock());
                    engine.frame(dt, real);
                }
                if (engine.quitRequested()) break;
                // A play script ends the run with its last step, in a window as headless.
                if (!o.frames && !o.playFile.empty() && script.finished()) break;
            }
            inputState().setListener(nullptr);
            lifecycle.reset();
            RunSummary summary;
            summary.window = window != nullptr;
            code = finish(engine, o, summary);
            if (recorder.isOpen() && !recorder.close(timeState().frameNumber)) {
                Log::error(o.recordFile + ": the recording could not be written");
                code = code ? code : 1;
            }
            if (const int signal = StopSignals::received()) {
                summary.stoppedBy = StopSignals::name(signal);
                Log::info(std::string("tarla: stopped by ") + summary.stoppedBy + "; saving and ending the run");
                // As a shell reports a program that a signal ended, unless the run failed before.
                if (code == 0) code = 128 + signal;
            }
            // A player's own window run ends quietly; runs driven by a script or a frame count say how.
            if (o.headless || !o.playFile.empty() || o.frames) printSummary(engine, o, summary, code);
        }
    }
    setSettingsBackend(nullptr);
    installPhysicsServer(nullptr);
    // The engine, and the textures its asset library owned, are gone.
    if (display.renderer) display.renderer->assets().setTextureSource(nullptr);
    const bool hadWindow = display.window != nullptr;
    display.close();
    if (hadWindow) SDL_Quit();
    return code;
}
}  // namespace tarla
