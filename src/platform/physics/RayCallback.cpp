#include "platform/physics/RayCallback.h"
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/physics/PhysicsColliderState.h"
#include "platform/physics/TriggerTracker.h"
#include "shared/physics/Collider.h"

namespace tarla {
namespace {
// The child of a compound a ray hit: Bullet reports the child index with shape part -1, and for a
// mesh child only the triangle (then the compound's first mesh child is taken).
int compoundChild(const btCompoundShape& compound, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info) return compound.getNumChildShapes() == 1 ? 0 : -1;
    if (info->m_shapePart < 0) return info->m_triangleIndex;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->isConcave()) return i;
    return -1;
}
}  // namespace

RayCallback::RayCallback(LayerMask mask, TriggerQuery triggers, const btCollisionObject* skip)
    : mask_(mask), triggers_(triggers), skip_(skip) {
    // Bullet's default ray test on convex shapes (sub-simplex) errs by about 1 cm on a 400 m box;
    // the GJK one is exact to float precision. Wheels on a large ground slab need the latter.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsObjectState* state = objectState(object);
    if (!state || object == skip_) return false;
    if (state->trigger && triggers_ == TriggerQuery::Ignore) return false;
    // A body's colliders may have several layers: they are checked per hit.
    return state->kind == PhysicsObjectState::Kind::Body || ((mask_ >> state->layer) & 1u);
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const btCollisionObject* object = r.m_collisionObject;
    const PhysicsObjectState* state = objectState(object);
    Collider* hit = nullptr;
    int found = -1;
    if (state->kind == PhysicsObjectState::Kind::Collider) {
        hit = &static_cast<const PhysicsColliderState*>(state)->collider;
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0) found = r.m_localShapeInfo->m_triangleIndex;
    } else {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        hit = colliderOfPart(object, compoundChild(*compound, r.m_localShapeInfo));
        if (!hit || !((mask_ >> hit->layer) & 1u)) return m_closestHitFraction;
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0) found = r.m_localShapeInfo->m_triangleIndex;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = object;
    collider = hit;
    triangle = found;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}
}  // namespace tarla
