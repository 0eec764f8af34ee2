/*
 * Synthesises sine clips for the audio tests and measures how loud a clip is on each side. Both
 * work on interleaved 16-bit samples, one frame being one sample per channel.
 */
#include "TestClips.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tarla::audiotest {
std::unique_ptr<AudioClip> toneClip(float seconds, float hz, int channels, float level) {
    constexpr int rate = 22050;
    // 0.5 s gives 11025 frames; a fraction of a frame is dropped.
    const int frames = int(seconds * rate);
    std::vector<std::int16_t> samples(size_t(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const double v = level * std::sin(6.283185307179586 * hz * i / rate);
        for (int c = 0; c < channels; ++c) samples[size_t(i * channels + c)] = std::int16_t(std::lround(v * 32767.0));
    }
    return std::make_unique<AudioClip>(std::move(samples), channels, rate);
}

Loudness loudnessOf(const AudioClip& clip) {
    Loudness l;
    const auto& s = clip.samples();
    double left = 0.0, right = 0.0;
    int peak = 0;
    const int ch = clip.channels();
    for (size_t i = 0; i + size_t(ch) <= s.size(); i += size_t(ch)) {
        left += std::abs(s[i]);
        // The last sample of the frame counts as the right, so in a mono clip both sides read the
        // same one.
        right += std::abs(s[i + size_t(ch) - 1]);
        peak = std::max({peak, std::abs(int(s[i])), std::abs(int(s[i + size_t(ch) - 1]))});
    }
    // An empty clip divides by 1 and reports zeros.
    const double frames = double(clip.frames() ? clip.frames() : 1);
    l.left = float(left / frames / 32768.0);
    l.right = float(right / frames / 32768.0);
    l.peak = float(peak) / 32768.0f;
    return l;
}
}  // namespace tarla::audiotest
