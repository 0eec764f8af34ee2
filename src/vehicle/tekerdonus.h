#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/WheelCollider.h"
#include "vehicle/steeringwhellon.h"

namespace tarla {
class ArabaScript;

// Steers the two front wheels from the on-screen steering wheel, or from the keyboard's
// steering axis while the wheel is centred. The wheels follow the on-screen wheel a frame late.
class tekerdonus : public Component {
public:
    WheelCollider* solOnTeker = nullptr;
    WheelCollider* sagOnTeker = nullptr;
    float maksimumTekerAcisi = 0.0f;
    ArabaScript* araba = nullptr;  // set in scenes, not used
    steeringwhellon* direksiyon = nullptr;
    float DireksiyonInput = 0.0f;

    void update();

    static void describe(Describe<tekerdonus>& d);

private:
    float horizontal = 0.0f;
};
}  // namespace tarla
