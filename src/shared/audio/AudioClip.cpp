/*
 * Holds samples whose layout is asserted at construction, and on destruction tells the audio
 * server, if there is one, to forget the clip.
 */
#include "shared/audio/AudioClip.h"
#include <cassert>
#include "shared/audio/AudioServer.h"

namespace tarla {
AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    assert(channels_ == 1 || channels_ == 2);
    assert(sampleRate_ > 0);
    assert(samples_.size() % std::size_t(channels_) == 0);
}

AudioClip::~AudioClip() {
    if (AudioServer* server = audioServer()) server->forgetClip(*this);
}
}  // namespace tarla
