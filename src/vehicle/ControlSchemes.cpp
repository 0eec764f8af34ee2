/*
 * Switches the driving screen between steering layouts: Use turns on one layout's parts and turns
 * off the others, and update polls the settings, so a changed name takes effect without a call
 * from outside.
 */
#include "vehicle/ControlSchemes.h"
#include "shared/Input.h"
#include "shared/SceneObject.h"
#include "shared/Settings.h"
#include "vehicle/TiltSteering.h"
#include "vehicle/WheelToVehicle.h"

namespace tarla {
void ControlSchemes::firstFrame() { Use(Settings::get().controlScheme); }

void ControlSchemes::update() {
    if (Settings::get().controlScheme != wanted_) Use(Settings::get().controlScheme);
}

void ControlSchemes::Use(const std::string& name) {
    std::string chosen = name == "buttons" || name == "tilt" ? name : "wheel";
    if (chosen == "tilt" && !Input::accelerometerAvailable()) chosen = "wheel";
    current_ = chosen;
    // Keeps the name as asked, not the fallback: if "tilt" were stored as "wheel", update would
    // see a difference and call Use every frame.
    wanted_ = name;
    wheel->setActive(chosen == "wheel");
    wheelRelay->enabled = chosen == "wheel";
    steerButtons->setActive(chosen == "buttons");
    tilt->enabled = chosen == "tilt";
}
}  // namespace tarla
