#pragma once
#include <memory>
#include "shared/audio/AudioClip.h"

namespace tarla::audiotest {
// A sine tone, mono unless channels is 2, at 22050 Hz.
std::unique_ptr<AudioClip> toneClip(float seconds, float hz = 440.0f, int channels = 1, float level = 0.5f);

// Mean absolute sample of each channel of a stereo clip (0..1), and the loudest sample.
struct Loudness {
    float left = 0.0f;
    float right = 0.0f;
    float peak = 0.0f;
};
Loudness loudnessOf(const AudioClip& clip);
}  // namespace tarla::audiotest
