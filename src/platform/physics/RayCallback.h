#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include "shared/physics/Physics.h"

namespace tarla {
class Collider;

// The nearest hit along a ray on colliders in a layer mask, skipping triggers (unless asked) and
// one object (a wheel's own body). Knows which collider of a body was hit and which triangle of a mesh.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(LayerMask mask, TriggerQuery triggers, const btCollisionObject* skip);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    int triangle = -1;  // of a mesh collider

private:
    LayerMask mask_;
    TriggerQuery triggers_;
    const btCollisionObject* skip_;
};
}  // namespace tarla
