#include "soundgen/EngineTimbre.h"
#include <cmath>
#include "soundgen/Synth.h"

namespace tarla::soundgen {
namespace {
struct Partial {
    double order;  // multiple of the firing frequency
    float level;
    double phase;  // cycles
};
// Strong low orders with a bump around the 3rd and 5th: a throaty four-cylinder idle.
constexpr Partial partials[] = {
    {0.5, 0.30f, 0.10}, {1.0, 1.00f, 0.00}, {1.5, 0.12f, 0.40}, {2.0, 0.55f, 0.25}, {3.0, 0.70f, 0.60},
    {4.0, 0.28f, 0.15}, {5.0, 0.34f, 0.80}, {6.0, 0.14f, 0.45}, {7.0, 0.09f, 0.30}, {8.0, 0.06f, 0.70},
};
constexpr float noiseLevel = 0.45f;
}  // namespace

float EngineTimbre::sample(double firingPhase, float noise) const {
    float s = 0.0f;
    for (const Partial& p : partials) s += p.level * float(std::sin(twoPi * (p.order * firingPhase + p.phase)));
    // Combustion: noise that swells sharply just after each firing.
    const float pulse = float(std::pow(0.5 + 0.5 * std::cos(twoPi * (firingPhase - 0.15)), 6.0));
    return s + noiseLevel * noise * (0.25f + pulse);
}
}  // namespace tarla::soundgen
