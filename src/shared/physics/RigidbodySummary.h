#pragma once
#include "shared/Math.h"

namespace tarla {
class SceneObject;

// What the dump shows for a scene object's body.
struct RigidbodySummary {
    bool kinematic = false;
    bool detectCollisions = true;
    vec3 velocity{0.0f};
};
// False when the object has no Rigidbody.
bool summarizeRigidbody(const SceneObject& object, RigidbodySummary& out);
}  // namespace tarla
