#pragma once
#include <memory>
#include <vector>
#include "platform/physics/PhysicsObjectState.h"
#include "shared/Math.h"

class btCompoundShape;
class btRigidBody;

namespace tarla {
class Rigidbody;
class PhysicsColliderState;
class PhysicsWheelState;

// The world's record of one Rigidbody: a Bullet rigid body whose shape is a compound of the
// solid colliders on its object and below. Bullet's body frame sits at the centre of mass: the
// compound's children are shifted by -centerOfMass, and the body is placed at the object's pose
// shifted by +centerOfMass.
class PhysicsBodyState : public PhysicsObjectState {
public:
    explicit PhysicsBodyState(Rigidbody& rigidbody);
    ~PhysicsBodyState() override;

    Rigidbody& rigidbody;
    size_t listIndex = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<PhysicsColliderState*> colliders;  // solid and trigger
    std::vector<PhysicsWheelState*> wheels;
    bool inWorld = false;
    bool active = false;
    // Changed since the compound was last built: rebuild before the next step.
    bool shapeDirty = false;

    // The fields as last given to Bullet.
    struct Applied {
        float mass = 0.0f;
        bool kinematic = false;
        bool detectCollisions = true;
        vec3 centerOfMass{0.0f};
        float drag = 0.0f;
        float spinDrag = 0.0f;
        bool hasGravity = true;
    } applied;
    vec3 inertia{1.0f};  // diagonal, body frame, for the applied mass

    // The object's pose and the velocities as last written to the component after a step (or
    // read at a teleport): a difference at the next step is a change made by game code.
    vec3 writtenPosition{0.0f};
    quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 writtenVelocity{0.0f};
    vec3 writtenAngularVelocity{0.0f};
};
}  // namespace tarla
