#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/steeringwhellon.h"

namespace tarla {

// Hands the on-screen steering wheel's value to the vehicle's steering input every frame.
class WheelToVehicle : public Component {
public:
    steeringwhellon* direksiyon = nullptr;
    ArabaScript* araba = nullptr;

    void update();

    static void describe(Describe<WheelToVehicle>& d) {
        d.field("direksiyon", &WheelToVehicle::direksiyon).required();
        d.field("araba", &WheelToVehicle::araba).required();
    }
};
}  // namespace tarla
