#pragma once
// Timed sequences: a component runs a routine in steps, waiting game time between them.
//
//   Routine ArabaScript::startEngine() {
//       starting = true;
//       co_await WaitGameTime{1.2f};
//       engineOn = true;
//   }
//   ... startRoutine(startEngine());
//
// The routine runs at once up to its first wait; the scene resumes it after the frame's updates
// once the game time has passed. It ends with its component's scene; it pauses while its
// object is inactive.
#include <coroutine>
#include <exception>

namespace tarla {
class Routine {
public:
    struct promise_type {
        float wakeAt = 0.0f;
        int wakeFrame = 0;  // never in the frame it started waiting
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over (the scene's scheduler owns it from then on).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Waits this many seconds of game time (0: until the next frame).
struct WaitGameTime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace tarla
