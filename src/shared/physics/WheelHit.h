#pragma once
#include "shared/Math.h"

namespace tarla {
class Collider;

// Where a grounded wheel touches and how its tyre is doing.
struct WheelHit {
    vec3 point{0.0f};
    vec3 normal{0.0f, 1.0f, 0.0f};
    vec3 forwardDir{0.0f, 0.0f, 1.0f};   // along the ground, where the wheel points
    vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  // along the ground, to the wheel's right
    float force = 0.0f;                  // load on the tyre, N
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};
}  // namespace tarla
