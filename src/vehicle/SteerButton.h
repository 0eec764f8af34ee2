#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"
#include "shared/PointerEvent.h"

namespace tarla {

// An on-screen steer button (the left/right buttons of the button layout): while held, the
// vehicle's steering input is `value` (-1 left, +1 right).
class SteerButton : public Component {
public:
    ArabaScript* araba = nullptr;
    float value = 1.0f;

    void pointerDown(const PointerEvent&);
    void pointerUp(const PointerEvent&);

    static void describe(Describe<SteerButton>& d) {
        d.field("araba", &SteerButton::araba).required();
        d.field("value", &SteerButton::value);
    }
};
}  // namespace tarla
