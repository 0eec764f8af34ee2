#pragma once

namespace tarla {
// How much grip a tyre gives for how much it slips: the force, as a fraction of the load on the
// wheel, rises from 0 to extremumValue at extremumSlip, falls to asymptoteValue at
// asymptoteSlip and stays there; all scaled by stiffness (less on ice, more on tarmac).
// Forward slip is the slip ratio, (spin speed - ground speed) / ground speed; sideways slip is
// sideways speed / forward speed (about the slip angle in radians). Below walking pace the tyre
// holds with its peak value instead (see WheelCollider).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Force fraction at a slip; odd in slip.
    float evaluate(float slip) const;
    float peak() const;
};
}  // namespace tarla
