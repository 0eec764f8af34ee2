#include "shared/audio/AudioListener.h"
#include <algorithm>

namespace tarla {
namespace {
std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> list;
    return list;
}
float masterVolume = 1.0f;
}  // namespace

AudioListener::~AudioListener() { forget(); }
void AudioListener::created() { listeners().push_back(this); }
void AudioListener::destroyed() { forget(); }

void AudioListener::forget() {
    auto& list = listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

AudioListener* AudioListener::active() {
    for (AudioListener* l : listeners())
        if (l->isLive()) return l;
    return nullptr;
}

float AudioListener::volume() { return masterVolume; }
void AudioListener::setVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }
}  // namespace tarla
