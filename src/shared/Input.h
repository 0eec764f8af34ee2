#pragma once
#include <string_view>
#include "shared/Math.h"

namespace tarla {
enum class Key : int {
    Unknown = 0,
    Up, Down, Left, Right,
    W, A, S, D,
    Escape,  // the back key on phones
    Space, Enter, C, F11, P,
    Count
};
// Name used in play scripts ("up", "escape", "c" ...); Key::Unknown for an unknown name.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);
}  // namespace tarla

// Keyboard, gamepad and pointer as game code sees them. The named axes "Horizontal" and "Vertical"
// come from arrows/WASD and the gamepad; the smoothed form moves towards the raw value at
// Input::axisSensitivity units per second and back to 0 at Input::axisGravity, and snaps through 0
// when the input reverses.
namespace tarla::Input {
constexpr float axisSensitivity = 3.0f;
constexpr float axisGravity = 3.0f;

float axis(std::string_view name);
float rawAxis(std::string_view name);
bool keyHeld(Key key);
bool keyPressed(Key key);  // went down this frame
bool keyReleased(Key key);  // went up this frame
// Primary pointer button (mouse button 0 or the first finger).
bool pointerHeld(int button);
bool pointerPressed(int button);
bool pointerReleased(int button);
// Pointer position in window pixels, origin bottom-left (as screen points are).
vec2 pointerPosition();
// The device's accelerometer in m/s² (device axes: x right, y up, z out of the screen, in the
// device's natural orientation); false when the device has none.
bool accelerometerAvailable();
vec3 acceleration();
// A gamepad is steering (its stick or pad is pushed sideways).
bool gamepadSteering();
}  // namespace tarla::Input
