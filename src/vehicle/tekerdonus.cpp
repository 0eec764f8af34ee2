/*
 * Picks one steering value per frame, on-screen wheel before keyboard, and gives both front wheels
 * the same angle.
 */
#include "vehicle/tekerdonus.h"
#include "shared/Input.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
void tekerdonus::update() {
    float h = DireksiyonInput;
    if (h == 0.0f) h = Input::axis("Horizontal");
    horizontal = h;
    // Refreshed after h was read, so it counts from the next update. A wheel at 100 of 200 degrees
    // gives 0.5, and with maksimumTekerAcisi at 30 the wheels then steer 15 degrees.
    DireksiyonInput = direksiyon->GetAngle() / direksiyon->maximumSteeringAngle;
    solOnTeker->steerAngle = h * maksimumTekerAcisi;
    sagOnTeker->steerAngle = h * maksimumTekerAcisi;
}

void tekerdonus::describe(Describe<tekerdonus>& d) {
    d.field("solOnTeker", &tekerdonus::solOnTeker).required();
    d.field("sagOnTeker", &tekerdonus::sagOnTeker).required();
    d.field("maksimumTekerAcisi", &tekerdonus::maksimumTekerAcisi);
    d.field("araba", &tekerdonus::araba);
    d.field("direksiyon", &tekerdonus::direksiyon).required();
}
}  // namespace tarla
