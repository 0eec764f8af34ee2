/*
 * Registers a wheel with the physics world and turns the state the world writes back into readings
 * and a drawable pose.
 */
#include "shared/physics/WheelCollider.h"
#include <algorithm>
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
void WheelCollider::created() {
    if (PhysicsServer* server = physicsServer()) server->addWheel(*this);
}

void WheelCollider::destroyed() {
    if (PhysicsServer* server = physicsServer(); server && physicsHandle_ != noPhysicsHandle) server->removeWheel(*this);
}

// A spin of 2π rad/s gives 60 rpm.
float WheelCollider::rpm() const { return state_.spin * 60.0f / (2.0f * glm::pi<float>()); }

float WheelCollider::compression() const {
    // Covers a wheel not simulated yet and avoids dividing by zero travel.
    if (state_.extension < 0.0f || suspensionTravel <= 0.0f) return 0.0f;
    // With 0.3 m of travel, an extension of 0.1 m gives about 0.67.
    return std::clamp(1.0f - state_.extension / suspensionTravel, 0.0f, 1.0f);
}

bool WheelCollider::groundHit(WheelHit& hit) const {
    if (!state_.grounded) return false;
    hit = state_.hit;
    return true;
}

void WheelCollider::worldPose(vec3& position, quat& rotation) const {
    const Rigidbody* body = ownerBody();
    // The suspension follows the body's axes, not the wheel object's own rotation.
    const quat bodyRotation = body ? body->transform().rotation() : transform().rotation();
    const vec3 up = bodyRotation * vec3(0.0f, 1.0f, 0.0f);
    const float extension = state_.extension < 0.0f ? suspensionTravel : state_.extension;
    position = transform().toWorldPoint(center) - up * extension;
    // Read right to left: spin about the axle, then steer, then the body's rotation. steerAngle is
    // in degrees, state_.angle in radians.
    rotation = bodyRotation * glm::angleAxis(glm::radians(steerAngle), vec3(0.0f, 1.0f, 0.0f)) *
               glm::angleAxis(state_.angle, vec3(1.0f, 0.0f, 0.0f));
}

Rigidbody* WheelCollider::ownerBody() const {
    // Starts at the wheel's own object, so the nearest body upward wins.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Rigidbody* body = o->findComponent<Rigidbody>()) return body;
    return nullptr;
}
}  // namespace tarla
