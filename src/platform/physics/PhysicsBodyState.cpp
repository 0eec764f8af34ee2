/*
 * Makes each body its own owner and defines the destructor where the Bullet headers are included.
 */
#include "platform/physics/PhysicsBodyState.h"
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace tarla {
PhysicsBodyState::PhysicsBodyState(Rigidbody& rb) : PhysicsObjectState(Kind::Body), rigidbody(rb) { owner = this; }

PhysicsBodyState::~PhysicsBodyState() = default;
}  // namespace tarla
