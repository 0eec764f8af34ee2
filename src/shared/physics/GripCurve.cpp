#include "shared/physics/GripCurve.h"
#include <algorithm>
#include <cmath>

namespace tarla {
float GripCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (peakSlip > 0.0f && s < peakSlip) {
        // Rises with its steepest slope at no slip and flattens into the extremum.
        const float t = s / peakSlip;
        value = peakGrip * t * (2.0f - t);
    } else if (s < slideSlip && slideSlip > peakSlip) {
        const float t = (s - peakSlip) / (slideSlip - peakSlip);
        value = peakGrip + (slideGrip - peakGrip) * t * t * (3.0f - 2.0f * t);
    } else {
        value = slideGrip;
    }
    return std::copysign(std::max(value, 0.0f) * scale, slip);
}

float GripCurve::peak() const { return std::max(std::max(peakGrip, slideGrip), 0.0f) * scale; }
}  // namespace tarla
