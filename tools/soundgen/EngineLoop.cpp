#include "soundgen/EngineLoop.h"
#include "shared/audio/AudioClip.h"
#include "soundgen/EngineTimbre.h"
#include "soundgen/Synth.h"

namespace tarla::soundgen {
namespace {
// Band-limited noise that wraps round: filtered over the loop twice, keeping the second lap,
// so the filters' state at the end is the state the start was made with.
std::vector<float> loopedNoise(int frames) {
    Noise noise(0x7a41u);
    std::vector<float> white(static_cast<size_t>(frames));
    for (float& w : white) w = noise.next();
    LowPass smooth(1800.0f), rumble(250.0f);
    std::vector<float> out(static_cast<size_t>(frames));
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < frames; ++i) {
            const float x = smooth(white[size_t(i)]);
            out[size_t(i)] = x - rumble(x);  // keeps the hiss out of the lowest orders
        }
    return out;
}
}  // namespace

std::vector<float> engineLoopSamples() {
    const std::vector<float> noise = loopedNoise(engineLoopFrames);
    const EngineTimbre timbre;
    std::vector<float> out(static_cast<size_t>(engineLoopFrames));
    for (int i = 0; i < engineLoopFrames; ++i) {
        const double t = double(i) / sampleRate;
        out[size_t(i)] = timbre.sample(engineLoopFiringHz * t, noise[size_t(i)]);
    }
    return out;
}

std::unique_ptr<AudioClip> makeEngineLoop() { return toClip(engineLoopSamples(), 0.7f); }
}  // namespace tarla::soundgen
