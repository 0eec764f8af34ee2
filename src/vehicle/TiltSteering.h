#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"

namespace tarla {

// Tilt steering: turning the phone like a wheel steers the vehicle. The neutral pose is taken
// when the level starts and on request (Calibrate); small tilts inside the dead zone count as
// straight; `sensitivity` degrees of tilt give full lock. A finger on the screen's controls and
// a gamepad in use take over from the tilt. Without an accelerometer it does nothing.
class TiltSteering : public Component {
public:
    ArabaScript* araba = nullptr;
    float sensitivity = 25.0f;  // degrees of tilt for full steering
    float deadZone = 3.0f;      // degrees
    float smoothing = 10.0f;    // per second

    void firstFrame();
    void update();
    void Calibrate();

    // Tilt about the screen's normal in degrees, for a phone held in landscape.
    static float tiltAngle(vec3 acceleration);
    float steering() const { return value_; }

    static void describe(Describe<TiltSteering>& d) {
        d.field("araba", &TiltSteering::araba).required();
        d.field("sensitivity", &TiltSteering::sensitivity);
        d.field("deadZone", &TiltSteering::deadZone);
        d.field("smoothing", &TiltSteering::smoothing);
        d.op("Calibrate", &TiltSteering::Calibrate);
    }

private:
    float neutral_ = 0.0f;
    float value_ = 0.0f;
    bool calibrated_ = false;
};
}  // namespace tarla
