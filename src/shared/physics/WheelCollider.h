#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/PhysicsHandle.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/Suspension.h"
#include "shared/physics/GripCurve.h"
#include "shared/physics/WheelHit.h"

namespace tarla {
class Rigidbody;

// A wheel of a vehicle: a suspension ray from the wheel's mount down the body's -up, a spring and
// damper, a tyre with forward and sideways slip curves, and the wheel's own spin driven by
// motorTorque and held by brakeTorque. Put it on an object under the vehicle's Rigidbody, at the
// mount point (the top of the suspension travel); each physics step the world pushes the body
// through it. It collides with what its layer collides with, never with its own body or triggers.
class WheelCollider : public Component {
public:
    vec3 center{0.0f};             // mount point, in the wheel object's space
    float radius = 0.35f;
    float mass = 20.0f;            // spin inertia is that of a disc: mass·radius²/2
    float spinDamping = 0.25f;  // N·m per rad/s of spin
    // Rolling resistance, as a fraction of the load: it acts like a light brake, and is what keeps
    // a car parked across a slope without brakes from rolling off.
    float rollingResistance = 0.015f;
    float suspensionTravel = 0.3f;  // travel, m
    Suspension suspension;
    GripCurve forwardGrip{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    GripCurve sideGrip{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    int layer = 0;  // scene files write a layer name or number, as for colliders

    // Driving: N·m on the axle (positive drives forward), N·m of brake, degrees about the body's
    // up axis (positive turns right).
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // Scene files write the struct fields flattened: "suspension.spring", "sideGrip.scale", ...
    // The layer field is added at registration (see PhysicsComponents.h).
    static void describe(Describe<WheelCollider>& d) {
        d.field("center", &WheelCollider::center);
        d.field("radius", &WheelCollider::radius).above(0, 100);
        d.field("mass", &WheelCollider::mass).above(0, maxBodyMass);
        d.field("spinDamping", &WheelCollider::spinDamping).atLeast(0);
        d.field("rollingResistance", &WheelCollider::rollingResistance).atLeast(0);
        d.field("suspensionTravel", &WheelCollider::suspensionTravel).range(0, 100);
        d.field("motorTorque", &WheelCollider::motorTorque);
        d.field("brakeTorque", &WheelCollider::brakeTorque);
        d.field("steerAngle", &WheelCollider::steerAngle);
        d.field("suspension.spring", &WheelCollider::suspension, &Suspension::spring);
        d.field("suspension.damper", &WheelCollider::suspension, &Suspension::damper);
        d.field("suspension.restPoint", &WheelCollider::suspension, &Suspension::restPoint);
        describeGrip(d, "forwardGrip", &WheelCollider::forwardGrip);
        describeGrip(d, "sideGrip", &WheelCollider::sideGrip);
    }

    void created();
    void destroyed();

    bool onGround() const { return state_.grounded; }
    // Spin, positive rolling forward.
    float rpm() const;
    float angularVelocity() const { return state_.spin; }  // rad/s
    float rotationAngle() const { return state_.angle; }   // rad, accumulated spin
    // Suspension travel used, 0 fully extended .. 1 fully compressed.
    float compression() const;
    // False when not grounded.
    bool groundHit(WheelHit& hit) const;
    // The wheel's centre and rotation (steer and spin included), for drawing it.
    void worldPose(vec3& position, quat& rotation) const;
    float spinInertia() const { return 0.5f * mass * radius * radius; }

    Rigidbody* ownerBody() const;

    // What the physics world writes each step.
    struct State {
        bool grounded = false;
        float spin = 0.0f;
        float angle = 0.0f;
        float extension = -1.0f;  // mount to wheel centre, m; below 0: not simulated yet (fully extended)
        WheelHit hit;
    };
    State& state() { return state_; }
    const State& state() const { return state_; }

    // The installed physics world's record of this wheel; none when it has none.
    PhysicsHandle physicsHandle() const { return physicsHandle_; }
    void setPhysicsHandle(PhysicsHandle handle) { physicsHandle_ = handle; }

private:
    static void describeGrip(Describe<WheelCollider>& d, const std::string& prefix, GripCurve WheelCollider::*curve) {
        d.field(prefix + ".peakSlip", curve, &GripCurve::peakSlip);
        d.field(prefix + ".peakGrip", curve, &GripCurve::peakGrip);
        d.field(prefix + ".slideSlip", curve, &GripCurve::slideSlip);
        d.field(prefix + ".slideGrip", curve, &GripCurve::slideGrip);
        d.field(prefix + ".scale", curve, &GripCurve::scale);
    }

    State state_;
    PhysicsHandle physicsHandle_ = noPhysicsHandle;
};
}  // namespace tarla
