#pragma once
#include <cstddef>
#include <LinearMath/btVector3.h>

namespace tarla {
class WheelCollider;
class PhysicsBodyState;

// The world's record of one wheel: the body it drives (null until one is found above it), and
// where on the ground its tyre holds while it stands still.
class PhysicsWheelState {
public:
    explicit PhysicsWheelState(WheelCollider& w) : wheel(w) {}
    WheelCollider& wheel;
    PhysicsBodyState* body = nullptr;
    size_t listIndex = 0;

    // Set when the tyre starts holding sideways; the solve steers the contact back to it, so the
    // tiny errors of each step cannot add up to a creep (or a turn that lets the car roll off).
    bool anchored = false;
    btVector3 anchor{0.0f, 0.0f, 0.0f};
    // The tyre's impulses of the last step it touched the ground: where the next step's sweeps
    // start, so that they settle in a few.
    float forwardImpulse = 0.0f;
    float sideImpulse = 0.0f;
};
}  // namespace tarla
