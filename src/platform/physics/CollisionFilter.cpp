/*
 * Decides from the state records behind two Bullet objects whether they may form a pair. The first
 * check that fails refuses it, and the layer table has the last word.
 */
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsObjectState.h"
#include "shared/physics/Physics.h"

namespace tarla {
bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = objectState(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = objectState(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    if (!a->collides || !b->collides) return false;
    // Objects without an owner are not parts of one body, so two null owners do not match.
    if (a->owner && a->owner == b->owner) return false;
    if (a->mobility == Mobility::Static && b->mobility == Mobility::Static) return false;
    const bool anyDynamic = a->mobility == Mobility::Dynamic || b->mobility == Mobility::Dynamic;
    if (!anyDynamic && !a->trigger && !b->trigger) return false;
    return Physics::settings().layersCollide(a->layer, b->layer);
}
}  // namespace tarla
