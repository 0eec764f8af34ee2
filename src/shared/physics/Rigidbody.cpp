/*
 * Registers a body with the physics world and gathers pushes for it between steps. Forces and
 * impulses add up in pending_ until the world takes them, so several calls before one step
 * combine. Point velocities and off-centre pushes are both measured from the world centre of mass.
 */
#include "shared/physics/Rigidbody.h"
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla {
void Rigidbody::created() {
    if (PhysicsServer* server = physicsServer()) server->addRigidbody(*this);
}

void Rigidbody::destroyed() {
    if (PhysicsServer* server = physicsServer(); server && physicsHandle_ != noPhysicsHandle) server->removeRigidbody(*this);
}

void Rigidbody::applyForce(vec3 force, ForceKind mode) {
    switch (mode) {
        case ForceKind::Continuous: pending_.force += force; break;
        // Uses the mass at the time of the call: 2 m/s² on 1000 kg adds 2000 N.
        case ForceKind::ContinuousAccel: pending_.force += force * mass; break;
        case ForceKind::Instant: pending_.impulse += force; break;
        case ForceKind::InstantVelocity: pending_.impulse += force * mass; break;
    }
}

void Rigidbody::applyTorque(vec3 torque, ForceKind mode) {
    // Acceleration and velocity change would need the inertia tensor, which only the world knows;
    // they are taken as the plain torque / impulse here.
    switch (mode) {
        case ForceKind::Continuous:
        case ForceKind::ContinuousAccel: pending_.torque += torque; break;
        case ForceKind::Instant:
        case ForceKind::InstantVelocity: pending_.angularImpulse += torque; break;
    }
}

void Rigidbody::applyForceAt(vec3 force, vec3 worldPoint, ForceKind mode) {
    applyForce(force, mode);
    // The lever arm starts at the centre of mass: 10 N along y, applied 2 m out along x, gives 20
    // N·m about z.
    const vec3 torque = glm::cross(worldPoint - worldCenterOfMass(), force);
    // The mass factor is applied here because applyTorque would not scale by it.
    const float scale = (mode == ForceKind::ContinuousAccel || mode == ForceKind::InstantVelocity) ? mass : 1.0f;
    if (mode == ForceKind::Continuous || mode == ForceKind::ContinuousAccel) pending_.torque += torque * scale;
    else pending_.angularImpulse += torque * scale;
}

vec3 Rigidbody::velocityAt(vec3 worldPoint) const {
    return velocity + glm::cross(angularVelocity, worldPoint - worldCenterOfMass());
}

vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // The object's scale is left out, as centerOfMass is unscaled.
    return t.position() + t.rotation() * centerOfMass;
}

void Rigidbody::teleport(vec3 position, quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    velocity = vec3(0.0f);
    angularVelocity = vec3(0.0f);
    // Drops pushes gathered before the reset, which would otherwise set the stopped body moving
    // again.
    clearPending();
}
}  // namespace tarla
