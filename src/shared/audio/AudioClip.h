#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "shared/Asset.h"

namespace tarla {
// A sound in memory: 16-bit samples, mono or stereo (interleaved left, right). Scenes name
// clips by their path under assets/ ("audio/engine_loop.wav"); code that makes sounds itself
// builds one directly. Only mono clips are placed in the world; stereo ones play flat.
class AudioClip : public Asset {
public:
    static constexpr AssetKind assetKind = AssetKind::AudioClip;

    // channels is 1 or 2, sampleRate above 0, and samples holds whole frames.
    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate);
    // Lets the audio server drop what it made for this clip.
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
    // Seconds at pitch 1.
    float length() const { return float(frames()) / float(sampleRate_); }

private:
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};
}  // namespace tarla
