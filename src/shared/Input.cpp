/*
 * Turns key, stick and pointer events into per-frame input for game code. Events change the held
 * state at once and also collect in pending flags and pendingEvents_; beginFrame() then hands
 * these over as the current frame's presses, releases and pointer events, and computes the two
 * axes. The functions in tarla::Input only read that state from the running EngineContext, so
 * presses and axes hold steady until the next beginFrame() or reset().
 */
#include "shared/Input.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "shared/engine/EngineContext.h"

namespace tarla {
namespace {
constexpr std::pair<Key, std::string_view> keyNames[] = {
    {Key::Up, "up"}, {Key::Down, "down"}, {Key::Left, "left"}, {Key::Right, "right"},
    {Key::W, "w"}, {Key::A, "a"}, {Key::S, "s"}, {Key::D, "d"},
    {Key::Escape, "escape"}, {Key::Space, "space"}, {Key::Enter, "enter"},
    {Key::C, "c"}, {Key::F11, "f11"}, {Key::P, "p"},
};
// Both event buffers reserve this much and pointerEvent() stops at it, so queuing an event never
// reallocates.
constexpr size_t pointerEventCapacity = 64;
}  // namespace

Key keyFromName(std::string_view name) {
    for (auto& [k, n] : keyNames)
        if (n == name) return k;
    return Key::Unknown;
}

std::string_view keyName(Key key) {
    for (auto& [k, n] : keyNames)
        if (k == key) return n;
    return "unknown";
}

InputState& inputState() { return EngineContext::running().input; }

InputState::InputState() {
    pendingEvents_.reserve(pointerEventCapacity);
    frameEvents_.reserve(pointerEventCapacity);
}

void InputState::keyEvent(Key key, bool down) {
    // The listener hears every event, even for keys dropped below, under the number of the frame
    // whose beginFrame() will publish it.
    if (listener_) listener_->heardKey(framesBegun_ + 1, key, down);
    const size_t i = index(key);
    if (i == 0 || i >= keyCount) return;
    // Only a change counts, so auto-repeat gives no second press. A tap that starts and ends
    // between two frames leaves down_ false but sets both pending flags, so the frame still sees
    // it.
    if (down && !down_[i]) pendingDown_[i] = true;
    if (!down && down_[i]) pendingUp_[i] = true;
    down_[i] = down;
}

void InputState::gamepadAxis(int axis, float value) {
    if (axis < 0 || axis > 1) return;
    gamepad_[size_t(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::scriptAxis(int axis, float value) {
    if (axis < 0 || axis > 1) return;
    script_[size_t(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::pointerEvent(PointerEvent::Kind kind, vec2 topLeft, int id) {
    if (listener_) listener_->heardPointer(framesBegun_ + 1, kind, topLeft, id);
    // Flips y to a bottom-left origin: in a window 600 high, 100 from the top becomes 500.
    const vec2 p{topLeft.x, float(windowHeight_) - topLeft.y};
    Pointer* pointer = nullptr;
    for (Pointer& q : pointers_)
        if (q.held && q.id == id) pointer = &q;
    PointerEvent e;
    e.kind = kind;
    e.position = p;
    e.id = id;
    if (kind == PointerEvent::Kind::Down) {
        if (pointer) return;  // a second button of the same mouse
        for (Pointer& q : pointers_)
            if (!q.held && !pointer) pointer = &q;
        if (!pointer) return;  // more fingers than anyone plays with
        // The mouse's press moves on from where it hovered; a finger starts where it lands.
        e.delta = id == 0 && primary_ < 0 ? p - pointer_ : vec2(0.0f);
        *pointer = Pointer{id, true, p, p};
        // The first press becomes the primary pointer and stays so until its own release; a second
        // finger already down does not take over, only a new press does.
        if (primary_ < 0) {
            primary_ = id;
            pointerHeld_ = true;
            pendingPointerDown_ = true;
            pressPosition_ = p;
        }
    } else {
        if (!pointer) {
            // Moves without a press matter to nobody but the mouse's position.
            if (kind == PointerEvent::Kind::Move && id == 0 && primary_ < 0) pointer_ = p;
            return;
        }
        e.delta = p - pointer->position;
        pointer->position = p;
        // Frees the slot for another press, but its pressPosition is still intact for the event
        // below.
        if (kind == PointerEvent::Kind::Up) pointer->held = false;
    }
    e.pressPosition = pointer->pressPosition;
    if (id == primary_) {
        pointer_ = p;
        if (kind == PointerEvent::Kind::Up) {
            primary_ = -1;
            pointerHeld_ = false;
            pendingPointerUp_ = true;
        }
    }
    // The pointer state above is already updated, so a full queue loses only the event record.
    if (pendingEvents_.size() < pointerEventCapacity) pendingEvents_.push_back(e);
}

bool InputState::pointerIdHeld(int id) const {
    for (const Pointer& q : pointers_)
        if (q.held && q.id == id) return true;
    return false;
}

// Moves at most rate towards target, and min/max stop it from overshooting. From -0.5 towards 1
// with dt 0.1, current snaps to 0, rate is 0.3 and the result is 0.3.
float InputState::smooth(float current, float target, float dt) {
    // Reversal snaps through 0 first, so a change of direction answers at once.
    if (target != 0.0f && current != 0.0f && (target > 0.0f) != (current > 0.0f)) current = 0.0f;
    const float rate = (target == 0.0f ? Input::axisGravity : Input::axisSensitivity) * dt;
    if (current < target) return std::min(current + rate, target);
    return std::max(current - rate, target);
}

// Runs once per frame, before game code reads input: a second call would replace this frame's
// presses and releases with empty ones.
void InputState::beginFrame(float dt) {
    ++framesBegun_;
    wentDown_ = pendingDown_;
    wentUp_ = pendingUp_;
    pendingDown_.fill(false);
    pendingUp_.fill(false);
    pointerWentDown_ = pendingPointerDown_;
    pointerWentUp_ = pendingPointerUp_;
    pendingPointerDown_ = pendingPointerUp_ = false;
    // Swapping keeps both reserved buffers in use; pendingEvents_ then holds the previous frame's
    // events, hence the clear.
    frameEvents_.swap(pendingEvents_);
    pendingEvents_.clear();

    auto held = [&](Key k) { return down_[index(k)] ? 1.0f : 0.0f; };
    // Clamping each side first makes Right and D together count as 1, so a single Left still
    // cancels them to 0.
    const float keys[2] = {
        std::clamp(held(Key::Right) + held(Key::D), 0.0f, 1.0f) - std::clamp(held(Key::Left) + held(Key::A), 0.0f, 1.0f),
        std::clamp(held(Key::Up) + held(Key::W), 0.0f, 1.0f) - std::clamp(held(Key::Down) + held(Key::S), 0.0f, 1.0f),
    };
    for (size_t a = 0; a < 2; ++a) {
        // Whichever device is pushed further wins, so a resting stick never hides the keys.
        raw_[a] = std::abs(gamepad_[a]) > std::abs(keys[a]) ? gamepad_[a] : keys[a];
        // Script input must be pushed strictly further to win; on a tie the keys or stick stay.
        if (std::abs(script_[a]) > std::abs(raw_[a])) raw_[a] = script_[a];
        smoothed_[a] = smooth(smoothed_[a], raw_[a], dt);
    }
}

// Drops held keys, pointers and axes along with everything pending, so nothing carries over as a
// press or release. framesBegun_ is left alone, so the listener's frame numbers go on counting.
void InputState::reset() {
    down_.fill(false);
    wentDown_.fill(false);
    wentUp_.fill(false);
    pendingDown_.fill(false);
    pendingUp_.fill(false);
    gamepad_.fill(0.0f);
    script_.fill(0.0f);
    raw_.fill(0.0f);
    smoothed_.fill(0.0f);
    pendingEvents_.clear();
    frameEvents_.clear();
    pointerHeld_ = pointerWentDown_ = pointerWentUp_ = pendingPointerDown_ = pendingPointerUp_ = false;
    pointers_.fill(Pointer{});
    primary_ = -1;
    acceleration_ = vec3(0.0f);
    hasAccelerometer_ = false;
}
}  // namespace tarla

namespace tarla::Input {
namespace {
// Names match exactly, case included; -1 makes both axis functions return 0.
int axisIndex(std::string_view name) {
    if (name == "Horizontal") return 0;
    if (name == "Vertical") return 1;
    return -1;
}
}  // namespace

float axis(std::string_view name) {
    const int a = axisIndex(name);
    return a < 0 ? 0.0f : inputState().axis(a);
}
float rawAxis(std::string_view name) {
    const int a = axisIndex(name);
    return a < 0 ? 0.0f : inputState().axisRaw(a);
}
bool keyHeld(Key key) { return inputState().key(key); }
bool keyPressed(Key key) { return inputState().keyDown(key); }
bool keyReleased(Key key) { return inputState().keyUp(key); }
// Any button but 0 reads as false without asking the state.
bool pointerHeld(int button) { return button == 0 && inputState().pointerHeld(); }
bool pointerPressed(int button) { return button == 0 && inputState().pointerWentDown(); }
bool pointerReleased(int button) { return button == 0 && inputState().pointerWentUp(); }
vec2 pointerPosition() { return inputState().pointerPosition(); }
bool accelerometerAvailable() { return inputState().hasAccelerometer(); }
vec3 acceleration() { return inputState().acceleration(); }
bool gamepadSteering() { return inputState().gamepadInUse(0); }
}  // namespace tarla::Input
