/*
 * Copies a few fields from an object's own Rigidbody into a plain struct; without a body, out
 * keeps its old values.
 */
#include "shared/physics/RigidbodySummary.h"
#include "shared/SceneObject.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
bool summarizeRigidbody(const SceneObject& object, RigidbodySummary& out) {
    const Rigidbody* body = object.findComponent<Rigidbody>();
    if (!body) return false;
    out.kinematic = body->kinematic;
    out.detectCollisions = body->detectCollisions;
    out.velocity = body->velocity;
    return true;
}
}  // namespace tarla
