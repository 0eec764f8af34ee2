#pragma once

namespace tarla {
// The suspension: a spring and a damper along the body's up axis.
struct Suspension {
    float spring = 35000.0f;  // N/m
    float damper = 4500.0f;   // N·s/m
    // Where along the travel the spring is relaxed: 0 at full extension, 1 at full compression.
    // The load compresses it further: spring·(compression - restPoint·suspensionTravel).
    float restPoint = 0.5f;
};
}  // namespace tarla
