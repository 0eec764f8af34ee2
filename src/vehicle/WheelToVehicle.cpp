/*
 * A single assignment per update, which overwrites whatever DireksiyonInput held before.
 */
#include "vehicle/WheelToVehicle.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/steeringwhellon.h"

namespace tarla {
void WheelToVehicle::update() { araba->DireksiyonInput = direksiyon->GetClampedValue(); }
}  // namespace tarla
