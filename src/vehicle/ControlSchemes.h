#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
class TiltSteering;
class WheelToVehicle;

// The driving screen's control layouts, one at a time, as the settings choose: "wheel" (the
// on-screen steering wheel, the default), "buttons" (steer buttons on the left) or "tilt"
// (turning the phone; offered only when the device has an accelerometer, else the wheel stays).
// The pedals, the keyboard and a gamepad work with all of them.
class ControlSchemes : public Component {
public:
    SceneObject* wheel = nullptr;
    WheelToVehicle* wheelRelay = nullptr;
    SceneObject* steerButtons = nullptr;
    TiltSteering* tilt = nullptr;

    void firstFrame();
    // Follows a change made in the settings panel.
    void update();
    void Use(const std::string& name);
    // The scheme shown now ("tilt" falls back to "wheel" without a sensor).
    const std::string& current() const { return current_; }

    static void describe(Describe<ControlSchemes>& d) {
        d.field("wheel", &ControlSchemes::wheel).required();
        d.field("wheelRelay", &ControlSchemes::wheelRelay).required();
        d.field("steerButtons", &ControlSchemes::steerButtons).required();
        d.field("tilt", &ControlSchemes::tilt).required();
        d.op("Use", &ControlSchemes::Use);
    }

private:
    std::string current_;
    std::string wanted_;  // as asked; "tilt" may have fallen back
};
}  // namespace tarla
