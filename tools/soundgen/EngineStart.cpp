#include "soundgen/EngineStart.h"
#include <algorithm>
#include <cmath>
#include "shared/audio/AudioClip.h"
#include "soundgen/EngineLoop.h"
#include "soundgen/EngineTimbre.h"
#include "soundgen/Synth.h"

namespace tarla::soundgen {
namespace {
constexpr double crankEnd = engineStartCatchSeconds + 0.15;  // the starter lets go just after the catch
constexpr double fadeSeconds = 0.25;

// Firings per second once the engine runs: 20 at the catch, a flare to about 90 a tenth of a
// second later, then back down to the loop's idle.
double firingHz(double sinceCatch) {
    const double rise = std::exp(-sinceCatch / 0.05), settle = std::exp(-sinceCatch / 0.25);
    return engineLoopFiringHz + 95.0 * (settle - rise) - (engineLoopFiringHz - 20.0) * rise;
}
}  // namespace

std::vector<float> engineStartSamples() {
    const int frames = int(engineStartSeconds * sampleRate);
    std::vector<float> out(static_cast<size_t>(frames));
    Noise noise(0x51a7u);
    LowPass clunkTone(300.0f), chuffTone(900.0f), hiss(1800.0f);
    const EngineTimbre timbre;
    double crankPhase = 0.0;    // compressions
    double whirrPhase = 0.0;    // starter motor revolutions
    double firingPhase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const float n = noise.next();
        float s = 0.0f;

        // The solenoid: a dull knock as the starter engages.
        s += 0.9f * strike(t, 0.002, 0.018) * clunkTone(n) * 4.0f;
        s += 0.5f * strike(t, 0.002, 0.03) * float(std::sin(twoPi * 70.0 * t));

        // Cranking: about 9 compressions a second; the motor slows on each one.
        if (t < crankEnd + 0.1) {
            const double crankHz = 7.5 + 2.5 * std::min(t / 0.4, 1.0);
            crankPhase += crankHz / sampleRate;
            const double load = std::pow(0.5 + 0.5 * std::cos(twoPi * crankPhase), 6.0);
            whirrPhase += 165.0 * (1.0 - 0.22 * load) / sampleRate;
            float whirr = 0.0f;
            for (int k = 1; k <= 6; ++k) whirr += float(std::sin(twoPi * k * whirrPhase) / k);
            whirr += 0.25f * float(std::sin(twoPi * 7.0 * whirrPhase));  // gear mesh
            const float level = float(std::clamp(t / 0.04, 0.0, 1.0) * std::clamp((crankEnd + 0.1 - t) / 0.1, 0.0, 1.0));
            s += level * (0.6f * whirr * float(1.0 - 0.4 * load) + 1.5f * chuffTone(n) * float(load));
        }

        // The catch: the engine fires, flares up and settles to idle.
        const double sinceCatch = t - engineStartCatchSeconds;
        if (sinceCatch >= 0.0) {
            firingPhase += firingHz(sinceCatch) / sampleRate;
            const float rise = float(std::min(sinceCatch / 0.03, 1.0));
            const float firstBangs = 1.0f + 0.8f * float(std::exp(-sinceCatch / 0.08));
            s += 0.8f * rise * firstBangs * timbre.sample(firingPhase, hiss(n) * 2.0f);
        }

        const double untilEnd = engineStartSeconds - t;
        if (untilEnd < fadeSeconds) s *= float(untilEnd / fadeSeconds);
        out[size_t(i)] = s;
    }
    return out;
}

std::unique_ptr<AudioClip> makeEngineStart() { return toClip(engineStartSamples(), 0.8f); }
}  // namespace tarla::soundgen
