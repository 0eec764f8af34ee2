#include "vehicle/PedalButton.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
void PedalButton::pointerDown(const PointerEvent&) {
    held = true;
    araba->GazFrenInput = value;
}

void PedalButton::pointerUp(const PointerEvent&) {
    held = false;
    // Only give the input back if the other pedal has not taken it meanwhile.
    if (araba->GazFrenInput == value) araba->GazFrenInput = 0.0f;
}
}  // namespace tarla
