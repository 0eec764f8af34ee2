#pragma once
#include <array>
#include <vector>
#include "shared/Input.h"
#include "shared/PointerEvent.h"

namespace tarla {
// Hears every input event as the platform or a play script delivers it, before the input state
// acts on it (the recorder of a play). `frame` counts the frames that took input: the event is
// part of the frame with that number.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void heardKey(long long frame, Key key, bool down) = 0;
    virtual void heardPointer(long long frame, PointerEvent::Kind kind, vec2 topLeftPixels, int id) = 0;
    virtual void heardAcceleration(long long frame, vec3 value) = 0;
};

// The input manager behind tarla::Input. Platform events (SDL, play scripts) come in through the
// event functions at any time; beginFrame() turns what arrived since the last frame into this
// frame's key edges, pointer events and axis values.
class InputState {
public:
    InputState();

    void keyEvent(Key key, bool down);
    // Gamepad stick or d-pad on an axis: 0 "Horizontal", 1 "Vertical", value in [-1, 1].
    void gamepadAxis(int axis, float value);
    // The play script's own hand on an axis (its autopilot), alongside the other devices.
    void scriptAxis(int axis, float value);
    // Window pixels, origin top-left (as windows report them); stored bottom-left. `id` tells
    // pointers apart (0 the mouse, fingers 1 and up). The first pointer pressed while none is
    // held is the primary one, which tarla::Input's pointer functions follow.
    void pointerEvent(PointerEvent::Kind kind, vec2 topLeftPixels, int id = 0);
    void setWindowHeight(int height) { windowHeight_ = height; }
    // The accelerometer (m/s², device axes), as the platform's sensor reports it.
    void accelerometerEvent(vec3 value) {
        if (listener_) listener_->heardAcceleration(framesBegun_ + 1, value);
        acceleration_ = value;
        hasAccelerometer_ = true;
    }
    void setAccelerometerPresent(bool present) { hasAccelerometer_ = present; }
    void setListener(InputListener* listener) { listener_ = listener; }

    void beginFrame(float dt);
    void reset();

    bool key(Key k) const { return down_[index(k)]; }
    bool keyDown(Key k) const { return wentDown_[index(k)]; }
    bool keyUp(Key k) const { return wentUp_[index(k)]; }
    float axis(int a) const { return smoothed_[a]; }
    bool hasAccelerometer() const { return hasAccelerometer_; }
    vec3 acceleration() const { return acceleration_; }
    // A gamepad stick or pad is pushed on that axis.
    bool gamepadInUse(int a) const { return gamepad_[a] != 0.0f; }
    float axisRaw(int a) const { return raw_[a]; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerWentUp() const { return pointerWentUp_; }
    vec2 pointerPosition() const { return pointer_; }
    // Whether the pointer with this id is pressed now (events delivered so far).
    bool pointerIdHeld(int id) const;
    // This frame's pointer events, in arrival order (the UI routes them).
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

    // One step of the smoothing rule, exposed for tests.
    static float smooth(float current, float target, float dt);

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t keyCount = static_cast<size_t>(Key::Count);

    std::array<bool, keyCount> down_{}, wentDown_{}, wentUp_{}, pendingDown_{}, pendingUp_{};
    std::array<float, 2> gamepad_{}, script_{}, raw_{}, smoothed_{};
    std::vector<PointerEvent> pendingEvents_, frameEvents_;
    struct Pointer {
        int id = 0;
        bool held = false;
        vec2 position{0.0f};
        vec2 pressPosition{0.0f};
    };
    static constexpr size_t maxPointers = 10;
    std::array<Pointer, maxPointers> pointers_{};
    int primary_ = -1;  // the primary pointer's id while it is held
    InputListener* listener_ = nullptr;
    long long framesBegun_ = 0;
    vec2 pointer_{0.0f}, pressPosition_{0.0f};
    bool pointerHeld_ = false, pointerWentDown_ = false, pointerWentUp_ = false;
    bool pendingPointerDown_ = false, pendingPointerUp_ = false;
    int windowHeight_ = 720;
    vec3 acceleration_{0.0f, 0.0f, 0.0f};
    bool hasAccelerometer_ = false;
};
InputState& inputState();
}  // namespace tarla
