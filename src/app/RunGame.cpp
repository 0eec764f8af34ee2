#include "app/RunGame.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include "app/GameComponents.h"
#include "app/SdlInput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BulletWorld.h"
#include "shared/physics/PhysicsServer.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/store/PrefsStore.h"
#include "shared/Log.h"
#include "shared/SceneManager.h"

namespace tarla {
namespace {
constexpr float headlessDt = 1.0f / 60.0f;
// Headless with neither --frames nor --play: run this long, then stop.
constexpr int headlessDefaultFrames = 300;

void reportErrors(const LoadErrors& errors) {
    for (const LoadError& e : errors) Log::error(e.text());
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

int finish(Engine& engine, const Options& o) {
    int code = engine.scriptError().empty() ? 0 : 2;
    if (!o.screenshotFile.empty()) {
        std::string error;
        if (!engine.renderer()) Log::info("screenshot " + o.screenshotFile + " skipped: nothing is rendered in this run");
        else if (!engine.renderer()->screenshot(o.screenshotFile, error)) {
            Log::error(error);
            code = code ? code : 1;
        }
    }
    if (!o.dumpFile.empty()) {
        std::string error;
        if (!writeDump(engine, o.dumpFile, error)) {
            Log::error(error);
            code = code ? code : 1;
        }
    }
    return code;
}
}  // namespace

int runGame(const Options& o, const std::string& assetsRoot) {
    SDL_Window* window = nullptr;
    if (!o.headless) {
        const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
        // With no display SDL falls back to drivers that show nothing.
        const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
        if (!initialised || !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            std::fprintf(stderr,
                         "tarla: no display to open a window on (%s).\n"
                         "Run `tarla --headless` to play without a window.\n",
                         initialised ? "no video device" : SDL_GetError());
            if (initialised) SDL_Quit();
            return 1;
        }
        window = SDL_CreateWindow("Tarla", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::fprintf(stderr, "tarla: cannot open a window (%s).\nRun `tarla --headless` to play without a window.\n",
                         SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }

    EngineConfig config;
    config.assetsRoot = assetsRoot;
    config.prefsPath = o.prefsPath.empty() ? store::defaultPrefsPath() : o.prefsPath;
    int code = 0;
    {
        // Sound outlives the scenes: the first scene's sounds start as it loads.
        AudioSystem audio({.mute = o.mute});
        // The physics world outlives the scenes too; the bodies of a scene leave it as the scene ends.
        BulletWorld physics;
        installPhysicsServer(&physics);
        Engine engine(config);
        engine.setPhysics(&physics);
        const bool settingsRead = registerGameComponents(engine);
        LoadErrors errors;
        const bool ready = engine.init(errors) && settingsRead;
        const std::string start =
            !o.scene.empty() ? o.scene : (engine.buildList().names().empty() ? "" : engine.buildList().names()[0]);
        if (!ready || !engine.loadScene(start, errors)) {
            reportErrors(errors);
            code = 1;
        }
        PlayScript script;
        if (code == 0 && !o.playFile.empty()) {
            if (!script.load(o.playFile, errors)) {
                reportErrors(errors);
                code = 2;
            } else {
                engine.setScript(&script);
            }
        }
        if (code == 0) {
            const float fixedDt = o.dt.value_or(headlessDt);
            int frameLimit = o.frames.value_or(0);
            if (o.headless && !o.frames && o.playFile.empty()) frameLimit = headlessDefaultFrames;
            Clock clock;
            for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
                float real = clock.lap();
                if (window) {
                    SDL_Event e;
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    while (SDL_PollEvent(&e)) {
                        if (e.type == SDL_QUIT) Application::Quit();
                        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                            engine.setWindowSize({e.window.data1, e.window.data2});
                        feedSdlEvent(e, w, h);
                    }
                }
                const float dt = (window && !o.dt) ? std::min(real, 0.1f) : fixedDt;
                engine.frame(dt, real);
                if (engine.quitRequested()) break;
                if (o.headless && !o.frames && !o.playFile.empty() && script.finished()) break;
                if (window) SDL_Delay(1);
            }
            code = finish(engine, o);
        }
    }
    installPhysicsServer(nullptr);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return code;
}
}  // namespace tarla
