#pragma once

namespace tarla::soundgen {
// The voice of the car's engine, as a function of where it is in its firing cycle: a few
// harmonics of the firing frequency, a half-order rumble (cylinders never fire quite evenly)
// and a burst of combustion noise on every firing. Everything is locked to the firing
// phase, so when the game raises the pitch the whole sound revs, noise included.
class EngineTimbre {
public:
    // firingPhase counts firings (1.0 per firing); noise is a fresh noise sample.
    float sample(double firingPhase, float noise) const;
};
}  // namespace tarla::soundgen
