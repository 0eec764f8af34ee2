#pragma once
#include "shared/Math.h"

namespace tarla {
class SceneObject;

// A scene object's body in brief: whether it is kinematic or collides, and how fast it goes.
struct RigidbodySummary {
    bool kinematic = false;
    bool detectCollisions = true;
    vec3 velocity{0.0f};
};
// False when the object has no Rigidbody.
bool summarizeRigidbody(const SceneObject& object, RigidbodySummary& out);
}  // namespace tarla
