#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace tarla {
// Which pairs of objects Bullet looks at: by layer (Physics::settings()), never two static
// objects, never two parts of one body, never an object that collides with nothing; two
// non-dynamic objects only when one is a trigger. Consulted when a pair first overlaps, so the
// world re-adds an object whose answer changes.
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};
}  // namespace tarla
