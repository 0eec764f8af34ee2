/*
 * Writes the held button's steering value; release zeroes it only if no other value replaced it.
 */
#include "vehicle/SteerButton.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
void SteerButton::pointerDown(const PointerEvent&) { araba->DireksiyonInput = value; }

void SteerButton::pointerUp(const PointerEvent&) {
    if (araba->DireksiyonInput == value) araba->DireksiyonInput = 0.0f;
}
}  // namespace tarla
