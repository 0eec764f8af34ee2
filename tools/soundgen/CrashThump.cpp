#include "soundgen/CrashThump.h"
#include <cmath>
#include "shared/audio/AudioClip.h"
#include "soundgen/Synth.h"

namespace tarla::soundgen {
namespace {
// When the pieces of the crunch land, seconds after the hit, and how loud.
struct Crunch {
    double at;
    float level;
};
constexpr Crunch crunches[] = {{0.012, 1.0f}, {0.05, 0.6f}, {0.095, 0.75f}, {0.16, 0.4f}, {0.24, 0.25f}};
// Panel resonances: inharmonic, so they read as metal rather than a note.
constexpr double ringHz[] = {523.0, 1187.0, 1731.0, 2410.0};
}  // namespace

std::vector<float> crashSamples() {
    const int frames = int(crashSeconds * sampleRate);
    std::vector<float> out(static_cast<size_t>(frames));
    Noise noise(0xc4a5u);
    LowPass smack(2200.0f), crunchBand(3000.0f), crunchLow(900.0f), body(160.0f);
    double thumpPhase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const float n = noise.next();
        // The body: a sine falling from 110 Hz to 38 Hz, with a little low noise in it.
        thumpPhase += (38.0 + 72.0 * std::exp(-t / 0.09)) / sampleRate;
        const float thumpEnv = strike(t, 0.003, 0.2);
        float s = thumpEnv * (float(std::sin(twoPi * thumpPhase)) + 1.5f * body(n));
        // The smack: a short burst of noise.
        s += 0.8f * strike(t, 0.001, 0.035) * smack(n);
        // The crunch: bursts of mid-band noise and ringing panels.
        float crunch = 0.0f;
        for (const Crunch& c : crunches) crunch += c.level * strike(t - c.at, 0.001, 0.03);
        const float bright = crunchBand(n);
        const float band = bright - crunchLow(bright);
        s += 1.2f * crunch * band;
        float ring = 0.0f;
        for (double hz : ringHz) ring += float(std::sin(twoPi * hz * t));
        s += 0.08f * strike(t - 0.01, 0.002, 0.12) * ring;
        // A short fade so the clip ends on silence.
        const double untilEnd = crashSeconds - t;
        if (untilEnd < 0.05) s *= float(untilEnd / 0.05);
        out[size_t(i)] = s;
    }
    return out;
}

std::unique_ptr<AudioClip> makeCrash() { return toClip(crashSamples(), 0.9f); }
}  // namespace tarla::soundgen
