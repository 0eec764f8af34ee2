#include "vehicle/TiltSteering.h"
#include <algorithm>
#include <cmath>
#include "shared/Input.h"
#include "shared/Settings.h"
#include "shared/Time.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
float TiltSteering::tiltAngle(vec3 a) {
    // Held in landscape, gravity lies along the device's -x; turning the phone like a wheel
    // moves it towards y.
    return glm::degrees(std::atan2(a.y, -a.x));
}

void TiltSteering::firstFrame() { Calibrate(); }

void TiltSteering::Calibrate() {
    if (!Input::accelerometerAvailable()) return;
    neutral_ = tiltAngle(Input::acceleration());
    calibrated_ = true;
}

void TiltSteering::update() {
    if (!Input::accelerometerAvailable()) return;
    if (!calibrated_) Calibrate();
    float angle = tiltAngle(Input::acceleration()) - neutral_;
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    const float beyond = std::max(0.0f, std::abs(angle) - deadZone);
    // The settings' tilt sensitivity: 2 needs half the tilt for full lock.
    const float fullLock = sensitivity / std::max(Settings::get().tiltSensitivity, 0.1f);
    const float target = std::clamp(std::copysign(beyond, angle) / std::max(fullLock - deadZone, 1.0f), -1.0f, 1.0f);
    value_ += (target - value_) * (1.0f - std::exp(-smoothing * Time::frameTime()));
    if (std::abs(value_) < 1e-3f) value_ = 0.0f;
    // A finger on a control or a gamepad in use steers instead.
    if (Input::pointerHeld(0) || Input::gamepadSteering()) return;
    araba->DireksiyonInput = value_;
}
}  // namespace tarla
