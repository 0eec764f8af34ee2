#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/PhysicsHandle.h"

namespace tarla {

enum class ForceKind : unsigned char {
    Continuous,       // newtons, over the step
    ContinuousAccel,  // m/s², over the step, whatever the mass
    Instant,          // newton-seconds, at once
    InstantVelocity,  // m/s, at once, whatever the mass
};

// Makes its object move under physics: gravity, contacts, forces, and the wheels under it.
// Its shape is every collider on its object and on the children below it.
//
// The world reads the fields at the start of each physics step, so game code changes them
// directly: `body.velocity = {}`, `body.kinematic = true`. It writes the object's transform,
// velocity and angularVelocity back after each step (no interpolation between steps). Moving the
// object's transform by code is seen too: a dynamic body is teleported there (velocity kept; see
// teleport()), a kinematic body moves there over the step, pushing what it meets. Disabled, or
// on an inactive object, the body and its colliders leave the world until enabled again.
// Heavier than any vehicle or load of the game by far; Bullet's sums lose all precision long
// before a float's limit (a body of 1e38 kg ends at NaN).
inline constexpr float maxBodyMass = 1e6f;

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kg, above 0 and at most maxBodyMass
    float drag = 0.0f;          // per second: with no other force, velocity falls as exp(-drag * t)
    float spinDrag = 0.05f;  // per second, the same for spin
    bool hasGravity = true;
    bool kinematic = false;
    // Off: the body touches nothing and no trigger sees it (it still falls and moves).
    bool detectCollisions = true;
    // In the body's own frame (its object's axes, from its position, unscaled).
    vec3 centerOfMass{0.0f};
    vec3 velocity{0.0f};         // world, m/s, of the centre of mass
    vec3 angularVelocity{0.0f};  // world, rad/s

    static void describe(Describe<Rigidbody>& d) {
        d.dumpUnder("rigidbody");
        d.field("mass", &Rigidbody::mass).above(0, maxBodyMass);
        d.field("drag", &Rigidbody::drag).atLeast(0);
        d.field("spinDrag", &Rigidbody::spinDrag).atLeast(0);
        d.field("hasGravity", &Rigidbody::hasGravity);
        d.field("kinematic", &Rigidbody::kinematic).dumped();
        d.field("detectCollisions", &Rigidbody::detectCollisions).dumped();
        d.field("centerOfMass", &Rigidbody::centerOfMass);
        d.field("velocity", &Rigidbody::velocity).dumped();
        d.field("angularVelocity", &Rigidbody::angularVelocity);
    }

    void created();
    void destroyed();

    void applyForce(vec3 force, ForceKind mode = ForceKind::Continuous);
    void applyTorque(vec3 torque, ForceKind mode = ForceKind::Continuous);
    void applyForceAt(vec3 force, vec3 worldPoint, ForceKind mode = ForceKind::Continuous);
    // World velocity of a point moving with the body.
    vec3 velocityAt(vec3 worldPoint) const;
    vec3 worldCenterOfMass() const;
    // Puts the object at a world pose and stops it (a reset after a crash).
    void teleport(vec3 position, quat rotation);

    // Pushes not yet taken by the world (world frame); each physics step takes and clears them.
    struct Pending {
        vec3 force{0.0f};           // N
        vec3 torque{0.0f};          // N·m
        vec3 impulse{0.0f};         // N·s
        vec3 angularImpulse{0.0f};  // N·m·s
    };
    const Pending& pending() const { return pending_; }
    void clearPending() { pending_ = Pending{}; }

    // The installed physics world's record of this body; none when it has none.
    PhysicsHandle physicsHandle() const { return physicsHandle_; }
    void setPhysicsHandle(PhysicsHandle handle) { physicsHandle_ = handle; }

private:
    Pending pending_;
    PhysicsHandle physicsHandle_ = noPhysicsHandle;
};
}  // namespace tarla
