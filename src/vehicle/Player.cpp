#include "vehicle/Player.h"
#include "shared/Input.h"
#include "shared/Time.h"

namespace tarla {
void Player::update() {
    const float v = Input::GetAxis("Vertical");
    const float h = Input::GetAxis("Horizontal");
    const float dt = Time::deltaTime();
    Transform& t = transform();
    t.Translate(t.forward() * (moveSpeed * v * dt));
    t.Rotate(vec3(0.0f, rotationSpeed * h * dt, 0.0f));
}
}  // namespace tarla
