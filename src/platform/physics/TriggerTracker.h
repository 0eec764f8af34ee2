#pragma once
#include <cstddef>
#include <utility>
#include <vector>
#include "platform/physics/HandleTable.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace tarla {
class Collider;
class PhysicsColliderState;
class Scene;

// Trigger overlaps, step to step: which pairs (a trigger and another collider) overlap now, and
// so which entered and which left since the last step. Each event goes to the components of both
// colliders' objects, and of their bodies' objects when those are other objects.
class TriggerTracker {
public:
    explicit TriggerTracker(const HandleTable<PhysicsColliderState>& colliders) : colliders_(colliders) {}
    // Reads the overlaps out of this step's contact manifolds and delivers the events.
    void update(btCollisionDispatcher& dispatcher, Scene& scene);
    // The collider is going away: its pairs end without events.
    void forget(const Collider& collider);
    void clear();
    // Room for as many overlaps as a scene with this many colliders is likely to have, so that
    // steps do not grow the lists.
    void reserve(size_t colliders);
    size_t overlapCount() const { return previous_.size(); }

private:
    using Pair = std::pair<Collider*, Collider*>;
    void deliver(Scene& scene, const Pair& pair, bool enter);

    const HandleTable<PhysicsColliderState>& colliders_;
    std::vector<Pair> previous_, current_, entered_, left_;
};

// The collider a contact point's shape part belongs to (a compound's child index, or the object's own collider).
Collider* colliderOfPart(const btCollisionObject* object, int childIndex);
}  // namespace tarla
