/*
 * Translates SDL events into calls on the shared InputState: keys, one pointer stream for mouse
 * and fingers, two gamepad axes and the accelerometer. feedSdlEvent does the dispatch and leans on
 * file-level state that lasts between calls: which finger holds which number, and which sensor
 * instance counts as the accelerometer. That instance is -1 until useAccelerometer sets it, so
 * sensor updates are dropped before then.
 */
#include "app/SdlInput.h"
#include <SDL.h>
#include "shared/engine/InputState.h"

namespace tarla {
namespace {
Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_c: return Key::C;
        case SDLK_F11: return Key::F11;
        case SDLK_p: return Key::P;
        default: return Key::Unknown;
    }
}

SDL_SensorID accelerometer = -1;

// SDL's finger ids are large numbers that say nothing; the game numbers fingers 1 and up, the
// smallest free number for each new finger, kept until it lifts (0 is the mouse).
constexpr int fingerSlots = 9;
SDL_FingerID fingerIds[fingerSlots];
bool fingerDown[fingerSlots] = {};

// Looks for the finger among the held slots first, so a number stays the same through a drag. Only
// a press may claim a free slot; a move or lift of an unknown finger gives -1, as does a press
// when all nine are taken. With fingers 1 and 2 down, lifting 1 and pressing another gives the new
// one number 1.
int fingerNumber(SDL_FingerID finger, bool pressing) {
    for (int i = 0; i < fingerSlots; ++i)
        if (fingerDown[i] && fingerIds[i] == finger) return i + 1;
    if (!pressing) return -1;
    for (int i = 0; i < fingerSlots; ++i)
        if (!fingerDown[i]) {
            fingerDown[i] = true;
            fingerIds[i] = finger;
            return i + 1;
        }
    return -1;
}

// Scales a raw axis value to about -1..1 and flattens the middle. The rest is not rescaled, so the
// output jumps at the edge: 6553 gives 0, 6554 gives just over 0.2.
float stick(Sint16 v) {
    const float f = float(v) / 32767.0f;
    constexpr float deadZone = 0.2f;
    if (f > -deadZone && f < deadZone) return 0.0f;
    return f;
}
}  // namespace

bool openAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (!SDL_SensorOpen(i)) continue;
        // SDL opens a sensor by its device index, but its events carry the instance id, so that is
        // the one to keep.
        useAccelerometer(SDL_SensorGetDeviceInstanceID(i));
        return true;
    }
    return false;
}

void useAccelerometer(int instanceId) {
    accelerometer = instanceId;
    inputState().setAccelerometerPresent(instanceId >= 0);
}

bool feedSdlEvent(const SDL_Event& e, int w, int h) {
    InputState& in = inputState();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; only the first one is passed on.
            if (e.key.repeat) return true;
            in.keyEvent(keyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event. Those are dropped here and in the
            // motion case, or one finger would act as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            in.pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            vec2(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            in.pointerEvent(PointerEvent::Kind::Move, vec2(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions arrive as fractions of the window, mouse positions in window units:
            // x 0.5 in a 1280 wide window becomes 640.
            const vec2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
            const PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                            : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                     : PointerEvent::Kind::Move;
            const int id = fingerNumber(e.tfinger.fingerId, kind == PointerEvent::Kind::Down);
            if (id < 0) return true;  // an eleventh finger, or one that was down before we looked
            // Frees the slot for the next press; id was read beforehand, so the lift still goes
            // out under the finger's own number.
            if (kind == PointerEvent::Kind::Up) fingerDown[id - 1] = false;
            in.pointerEvent(kind, p, id);
            return true;
        }
        case SDL_SENSORUPDATE:
            if (e.sensor.which == accelerometer)
                in.accelerometerEvent(vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends axis and button events only for controllers that have been opened.
            SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) in.gamepadAxis(0, stick(e.caxis.value));
            // SDL's stick y grows downwards, while axis 1 is positive for up, as with the D-pad
            // below.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) in.gamepadAxis(1, -stick(e.caxis.value));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: in.gamepadAxis(0, down ? -1.0f : 0.0f); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: in.gamepadAxis(0, down ? 1.0f : 0.0f); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: in.gamepadAxis(1, down ? 1.0f : 0.0f); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: in.gamepadAxis(1, down ? -1.0f : 0.0f); break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK: in.keyEvent(Key::Escape, down); break;
                default: break;
            }
            return true;
        }
        default: return false;
    }
}
}  // namespace tarla
