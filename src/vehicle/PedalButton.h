#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"
#include "shared/PointerEvent.h"

namespace tarla {

// An on-screen pedal: while a finger holds it, the vehicle's throttle/brake input is `value`
// (+1 throttle, -1 brake and reverse); letting go gives the axis back.
class PedalButton : public Component {
public:
    ArabaScript* araba = nullptr;
    float value = 1.0f;
    bool held = false;

    void pointerDown(const PointerEvent&);
    void pointerUp(const PointerEvent&);

    static void describe(Describe<PedalButton>& d) {
        d.field("araba", &PedalButton::araba).required();
        d.field("value", &PedalButton::value);
    }
};
}  // namespace tarla
