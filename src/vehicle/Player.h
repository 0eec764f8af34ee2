#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A free mover without physics: forward along its heading from "Vertical", then a turn from
// "Horizontal".
class Player : public Component {
public:
    float moveSpeed = 20.0f;
    float rotationSpeed = 30.0f;

    void update();

    static void describe(Describe<Player>& d) {
        d.field("moveSpeed", &Player::moveSpeed);
        d.field("rotationSpeed", &Player::rotationSpeed);
    }
};
}  // namespace tarla
