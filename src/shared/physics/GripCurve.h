#pragma once

namespace tarla {
// How much grip a tyre gives for how much it slips: the force, as a fraction of the load on the
// wheel, rises from 0 to peakGrip at peakSlip, falls to slideGrip at
// slideSlip and stays there; all scaled by scale (less on ice, more on tarmac).
// Forward slip is the slip ratio, (spin speed - ground speed) / ground speed; sideways slip is
// sideways speed / forward speed (about the slip angle in radians). Below walking pace the tyre
// holds with its peak value instead (see WheelCollider).
struct GripCurve {
    float peakSlip = 0.4f;
    float peakGrip = 1.0f;
    float slideSlip = 0.8f;
    float slideGrip = 0.5f;
    float scale = 1.0f;

    // Force fraction at a slip; odd in slip.
    float evaluate(float slip) const;
    float peak() const;
};
}  // namespace tarla
