#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// The other free mover: it turns first, then moves along its new heading.
class Player1 : public Component {
public:
    float movementSpeed = 10.0f;
    float turningSpeed = 60.0f;

    void update();

    static void describe(Describe<Player1>& d) {
        d.field("movementSpeed", &Player1::movementSpeed);
        d.field("turningSpeed", &Player1::turningSpeed);
    }
};
}  // namespace tarla
