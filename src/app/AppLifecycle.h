#pragma once
#include <atomic>
#include <chrono>
#include <mutex>

union SDL_Event;

namespace tarla {
class AudioSystem;
class Engine;

// What a phone does to an app, as SDL reports it: going to the background and coming back, low
// memory, and the system ending the app. In the background the drive is paused (as when the
// window loses focus), nothing is heard, and the progress is durable before the event is answered;
// coming back the game waits in its pause panel. Low memory gives back what the game makes again
// when it needs it. Terminating saves and ends the run through its normal exit.
//
// These events are answered inside an SDL event watch: on Android SDL sends them from the
// system's own thread and the app may be stopped the moment the call returns, so waiting for the
// main loop to poll them would be too late. The watch never runs in the middle of a frame: the
// loop holds frameLock() around each one, and the watch takes it.
class AppLifecycle {
public:
    // How long going to the background waits for the store's commit (Android gives an app
    // about five seconds before it calls it stuck).
    static constexpr std::chrono::milliseconds saveBound{2000};

    // Installs the event watch; `audio` may be null (no sound in this run).
    AppLifecycle(Engine& engine, AudioSystem* audio);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // What the watch calls for every event; true when it was one of the app's lifecycle.
    bool handle(const SDL_Event& event);

    // Between entering the background and coming back: no frame is drawn.
    bool inBackground() const { return background_; }
    // The system is ending the app: the loop stops after the frame under way.
    bool terminating() const { return terminating_; }
    std::recursive_mutex& frameLock() { return frameLock_; }

private:
    void enterBackground();
    void enterForeground();
    void saveProgress(const char* moment);
    static int watch(void* self, SDL_Event* event);

    Engine& engine_;
    AudioSystem* audio_;
    std::recursive_mutex frameLock_;
    std::atomic<bool> background_{false};
    std::atomic<bool> terminating_{false};
};
}  // namespace tarla
