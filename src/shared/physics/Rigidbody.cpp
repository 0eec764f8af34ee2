#include "shared/physics/Rigidbody.h"
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla {
void Rigidbody::created() {
    if (PhysicsServer* server = physicsServer()) server->addRigidbody(*this);
}

void Rigidbody::destroyed() {
    if (PhysicsServer* server = physicsServer(); server && serverState_) server->removeRigidbody(*this);
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        case ForceMode::Acceleration: pending_.force += force * mass; break;
        case ForceMode::Impulse: pending_.impulse += force; break;
        case ForceMode::VelocityChange: pending_.impulse += force * mass; break;
    }
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
    // Acceleration and velocity change would need the inertia tensor, which only the world knows;
    // they are taken as the plain torque / impulse here.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: pending_.torque += torque; break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: pending_.angularImpulse += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(vec3 force, vec3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    const vec3 torque = glm::cross(worldPoint - worldCenterOfMass(), force);
    const float scale = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass : 1.0f;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) pending_.torque += torque * scale;
    else pending_.angularImpulse += torque * scale;
}

vec3 Rigidbody::GetPointVelocity(vec3 worldPoint) const {
    return velocity + glm::cross(angularVelocity, worldPoint - worldCenterOfMass());
}

vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * centerOfMass;
}

void Rigidbody::teleport(vec3 position, quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    velocity = vec3(0.0f);
    angularVelocity = vec3(0.0f);
    clearPending();
}
}  // namespace tarla
