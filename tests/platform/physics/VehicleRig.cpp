/*
 * Builds a test car and a tilted ground from ordinary scene objects, and passes driving inputs on
 * to the wheels. The car's body is made first because the four wheel mounts are its children. The
 * rig keeps plain pointers to what it adds, and its controls and readings go through them. The
 * slope keeps its tilt, so that cars can be placed and turned relative to the slab.
 */
#include "VehicleRig.h"
#include <cmath>
#include "shared/physics/BoxCollider.h"

namespace tarla::testing {
VehicleRig::VehicleRig(PhysicsScene& p, vec3 position, quat rotation) {
    body = &p.object("Car", position);
    body->transform().localRotation = rotation;
    rigidbody = &p.add<Rigidbody>(*body);
    rigidbody->mass = 1200.0f;
    rigidbody->centerOfMass = vec3(0.0f, -0.2f, 0.0f);
    p.box(*body, vec3(1.8f, 0.5f, 4.0f));
    // The order must match the Wheel enum, since steer() picks the front wheels by index.
    const vec3 mounts[4] = {{-0.8f, -0.25f, 1.3f}, {0.8f, -0.25f, 1.3f}, {-0.8f, -0.25f, -1.3f}, {0.8f, -0.25f, -1.3f}};
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& mount = p.object(names[i], mounts[i], body);
        WheelCollider& w = p.add<WheelCollider>(mount);
        w.radius = 0.34f;
        w.mass = 20.0f;
        w.suspensionTravel = 0.25f;
        w.suspension = {40000.0f, 4000.0f, 0.3f};
        wheels[size_t(i)] = &w;
    }
}

void VehicleRig::brake(float torque) {
    for (WheelCollider* w : wheels) w->brakeTorque = torque;
}

void VehicleRig::drive(float torque) {
    for (WheelCollider* w : wheels) w->motorTorque = torque;
}

void VehicleRig::steer(float degrees) {
    wheels[FrontLeft]->steerAngle = degrees;
    wheels[FrontRight]->steerAngle = degrees;
}

float VehicleRig::heading() const {
    const vec3 f = body->transform().forward();
    return std::atan2(f.x, f.z);
}

Slope::Slope(PhysicsScene& p, float degrees) : tilt(quatFromEulerDegrees(vec3(degrees, 0.0f, 0.0f))) {
    SceneObject& slab = p.object("Slope", tilt * vec3(0.0f, -0.5f, 0.0f));
    slab.transform().localRotation = tilt;
    p.box(slab, vec3(60.0f, 1.0f, 300.0f));
}

// The yaw applies first and the tilt second, so the car turns about the slab's normal and stays
// flat on it.
quat Slope::carRotation(float yawDegrees) const { return tilt * quatFromEulerDegrees(vec3(0.0f, yawDegrees, 0.0f)); }
}  // namespace tarla::testing
