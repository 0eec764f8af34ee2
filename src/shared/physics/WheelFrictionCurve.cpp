/*
 * Turns a slip into a signed force fraction by working on its magnitude through two polynomial
 * pieces and a flat tail, then giving the sign back.
 */
#include "shared/physics/WheelFrictionCurve.h"
#include <algorithm>
#include <cmath>

namespace tarla {
float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (extremumSlip > 0.0f && s < extremumSlip) {
        // Rises with its steepest slope at no slip and flattens into the extremum.
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // This blend has zero slope at both ends, so peak and tail join without a kink: with the
        // defaults, slip 0.6 gives t = 0.5 and value 0.75.
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        value = asymptoteValue;
    }
    return std::copysign(std::max(value, 0.0f) * stiffness, slip);
}

float WheelFrictionCurve::peak() const { return std::max(std::max(extremumValue, asymptoteValue), 0.0f) * stiffness; }
}  // namespace tarla
