#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace tarla {
class PhysicsBodyState;

enum class Mobility : unsigned char { Static, Kinematic, Dynamic };

// What every Bullet collision object of the world points back to (its user pointer): a body's
// record or a collider's. It carries what the pair filter and the queries decide on.
class PhysicsObjectState {
public:
    enum class Kind : unsigned char { Body, Collider };
    explicit PhysicsObjectState(Kind k) : kind(k) {}
    virtual ~PhysicsObjectState() = default;

    const Kind kind;
    int layer = 0;
    Mobility mobility = Mobility::Static;
    bool trigger = false;
    // False: in no pair at all (a body with detectCollisions off, and the triggers on it).
    bool collides = true;
    // The body this belongs to (a body: itself); pairs within one body are never made.
    const PhysicsBodyState* owner = nullptr;
};

inline PhysicsObjectState* objectState(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObjectState*>(o->getUserPointer()) : nullptr;
}
}  // namespace tarla
