/*
 * Moves along the heading the frame began with, then turns; frame time scales both, making the
 * speeds per second.
 */
#include "vehicle/Player.h"
#include "shared/Input.h"
#include "shared/Time.h"

namespace tarla {
void Player::update() {
    const float v = Input::axis("Vertical");
    const float h = Input::axis("Horizontal");
    const float dt = Time::frameTime();
    Transform& t = transform();
    t.moveBy(t.forward() * (moveSpeed * v * dt));
    t.rotateLocal(vec3(0.0f, rotationSpeed * h * dt, 0.0f));
}
}  // namespace tarla
