#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tarla {
class AudioClip;
}

// Small pieces the game's sounds are built from. Everything is deterministic: the same code
// makes the same samples, so the committed WAV files can be checked against it.
namespace tarla::soundgen {
constexpr int sampleRate = 22050;
constexpr double twoPi = 6.283185307179586;

// White noise in [-1, 1) from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    std::uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(float cutoffHz);
    float operator()(float x) { return y_ += k_ * (x - y_); }

private:
    float k_;
    float y_ = 0.0f;
};

// Rises from 0 to 1 over attack seconds, then decays by e every decay seconds.
float strike(double t, double attack, double decay);

// Scales the samples so the loudest is at peak (0..1) and rounds them to 16 bits, mono.
std::unique_ptr<AudioClip> toClip(const std::vector<float>& samples, float peak);
}  // namespace tarla::soundgen
