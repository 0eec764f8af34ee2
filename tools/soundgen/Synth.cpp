/*
 * Makes the noise, filter coefficient and envelope the sounds are mixed from, and turns the
 * finished mix into a 16-bit clip.
 */
#include "soundgen/Synth.h"
#include <algorithm>
#include <cmath>
#include "shared/audio/AudioClip.h"

namespace tarla::soundgen {
float Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits, which a float holds exactly, are scaled to 0 up to just under 2, then
    // shifted down by 1.
    return float(state_ >> 8) / float(1u << 23) - 1.0f;
}

LowPass::LowPass(float cutoffHz) : k_(1.0f - std::exp(-float(twoPi) * cutoffHz / float(sampleRate))) {}

float strike(double t, double attack, double decay) {
    // Lets callers delay a strike by passing t minus its start time.
    if (t < 0.0) return 0.0f;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

std::unique_ptr<AudioClip> toClip(const std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silent or empty input gets gain 0 instead of a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<std::int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return std::make_unique<AudioClip>(std::move(pcm), 1, sampleRate);
}
}  // namespace tarla::soundgen
