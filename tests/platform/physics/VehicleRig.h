#pragma once
#include <array>
#include "PhysicsScene.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"

namespace tarla::testing {
// A 1200 kg box car on four wheels, as a scene would build one: a Rigidbody and a BoxCollider on
// the car, a WheelCollider on each of four children at the mounts.
struct VehicleRig {
    enum Wheel { FrontLeft, FrontRight, RearLeft, RearRight };
    // Origin height over flat ground with the wheels just touching (they then settle ~0.15 m).
    static constexpr float touchingHeight = 0.84f;

    VehicleRig(PhysicsScene& scene, vec3 position, quat rotation);

    void brake(float torque);
    void drive(float torquePerWheel);
    void steer(float degrees);
    vec3 position() const { return body->transform().position(); }
    float forwardSpeed() const { return glm::dot(rigidbody->velocity, body->transform().forward()); }
    // Heading about +y, radians, positive to the right of +z.
    float heading() const;

    SceneObject* body;
    Rigidbody* rigidbody;
    std::array<WheelCollider*, 4> wheels;
};

// A big static slab whose top is the plane through the origin, tilted `degrees` about x (its
// downhill is +z), and a rotation that sits a car on it facing `yawDegrees` from downhill.
struct Slope {
    Slope(PhysicsScene& scene, float degrees);
    quat carRotation(float yawDegrees) const;
    vec3 carPosition(float height) const { return tilt * vec3(0.0f, height, 0.0f); }
    quat tilt;
};
}  // namespace tarla::testing
