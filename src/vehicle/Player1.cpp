/*
 * Turns before reading forward, so this frame's step already follows the new heading; both speeds
 * are per second.
 */
#include "vehicle/Player1.h"
#include "shared/Input.h"
#include "shared/Time.h"

namespace tarla {
void Player1::update() {
    const float v = Input::axis("Vertical");
    const float h = Input::axis("Horizontal");
    const float dt = Time::frameTime();
    Transform& t = transform();
    t.rotateLocal(vec3(0.0f, h * turningSpeed * dt, 0.0f));
    t.moveBy(t.forward() * (v * movementSpeed * dt));
}
}  // namespace tarla
