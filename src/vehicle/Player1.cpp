#include "vehicle/Player1.h"
#include "shared/Input.h"
#include "shared/Time.h"

namespace tarla {
void Player1::update() {
    const float v = Input::GetAxis("Vertical");
    const float h = Input::GetAxis("Horizontal");
    const float dt = Time::deltaTime();
    Transform& t = transform();
    t.Rotate(vec3(0.0f, h * turningSpeed * dt, 0.0f));
    t.Translate(t.forward() * (v * movementSpeed * dt));
}
}  // namespace tarla
