#pragma once

namespace tarla::Random {
// Uniform float in [min, max].
float between(float min, float max);
// Uniform int in [min, max).
int between(int min, int max);
// Sets the seed (headless runs seed it fixed so replays repeat).
void seed(unsigned value);
}  // namespace tarla::Random
