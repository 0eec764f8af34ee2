#include "app/AppLifecycle.h"
#include <SDL.h>
#include <string>
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Game.h"
#include "shared/Log.h"
#include "shared/Scenes.h"

namespace tarla {
AppLifecycle::AppLifecycle(Engine& engine, AudioSystem* audio) : engine_(engine), audio_(audio) {
    SDL_AddEventWatch(&AppLifecycle::watch, this);
}

AppLifecycle::~AppLifecycle() { SDL_DelEventWatch(&AppLifecycle::watch, this); }

int AppLifecycle::watch(void* self, SDL_Event* event) {
    static_cast<AppLifecycle*>(self)->handle(*event);
    return 1;
}

bool AppLifecycle::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
        case SDL_APP_TERMINATING: break;
        default: return false;
    }
    const std::lock_guard<std::recursive_mutex> frame(frameLock_);
    const EngineContext::Use use(engine_.context());
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: enterBackground(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(); break;
        case SDL_APP_LOWMEMORY: {
            const Engine::Released released = engine_.releaseRebuildable();
            Log::info("app: low memory; let go of " + std::to_string(released.poolTextures) +
                      " idle render textures and " + std::to_string(released.files) + " kept files");
            break;
        }
        case SDL_APP_TERMINATING:
            terminating_ = true;
            App::quit();
            // The normal exit saves too, but the system may not wait for it.
            saveProgress("ending");
            break;
        default: break;
    }
    return true;
}

void AppLifecycle::enterBackground() {
    // Both halves of the move arrive; the first does the work.
    if (background_.exchange(true)) return;
    // A scene that is not a drive (the menu) ignores the pause; one that is comes back to its panel.
    Game::setPaused(true);
    if (audio_) audio_->setSuspended(true);
    saveProgress("in the background");
}

void AppLifecycle::enterForeground() {
    if (!background_.exchange(false)) return;
    // The game stays paused: the player resumes from the pause panel when ready.
    if (audio_) audio_->setSuspended(false);
    Log::info("app: back in the foreground; paused");
}

void AppLifecycle::saveProgress(const char* moment) {
    StorePrefs* prefs = engine_.prefs();
    if (!prefs) return;
    if (prefs->waitUntilSaved(saveBound))
        Log::info(std::string("app: ") + moment + "; progress saved");
    else
        Log::error(std::string("app: ") + moment + "; the progress could not be saved yet (the store keeps trying)");
}
}  // namespace tarla
