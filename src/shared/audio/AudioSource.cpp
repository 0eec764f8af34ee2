/*
 * Runs a sound as two loosely tied halves: a clock of its own (playing_, time_) and a voice
 * borrowed from the audio server. play() starts both, advance() moves only the clock, and sync()
 * brings the voice into line with it. Since the clock never asks the server anything, a source
 * with no voice still plays and ends on time, and can pick up a voice midway.
 */
#include "shared/audio/AudioSource.h"
#include <algorithm>
#include <cmath>
#include "shared/Scene.h"

namespace tarla {
namespace {
float effectivePitch(float pitch) {
    return std::clamp(pitch, VoiceSettings::minPitch, VoiceSettings::maxPitch);
}
}  // namespace

AudioSource::~AudioSource() { forget(); }

void AudioSource::created() {
    sceneObject().scene().instances().audioSources.push_back(this);
    if (autoPlay) play();
}

void AudioSource::destroyed() { forget(); }

void AudioSource::forget() {
    // Dropping the voice also resets voice_ to noVoice, so a second pass, from the destructor
    // after destroyed(), releases nothing twice.
    releaseVoice();
    playing_ = false;
    if (attached()) SceneInstances::remove(sceneObject().scene().instances().audioSources, this);
}

const std::vector<AudioSource*>& AudioSource::all() { return SceneInstances::running().audioSources; }

VoiceSettings AudioSource::settings() const {
    VoiceSettings s;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.pitch = effectivePitch(pitch);
    s.loop = loop;
    s.positional = std::clamp(positional, 0.0f, 1.0f);
    s.minDistance = std::max(minDistance, 0.01f);
    // Uses the minimum already clamped above, so the range never inverts: minDistance 5 with
    // maxDistance 3 gives 5 and 5.
    s.maxDistance = std::max(maxDistance, s.minDistance);
    return s;
}

bool AudioSource::hasVoice() const {
    // An id counts only under the generation it was acquired in. After another install it reads as
    // no voice, so it is not passed to the new server.
    return voice_ != noVoice && voiceGeneration_ == audioServerGeneration() && audioServer();
}

void AudioSource::releaseVoice() {
    if (hasVoice()) audioServer()->releaseVoice(voice_);
    voice_ = noVoice;
}

void AudioSource::startVoice(AudioServer& server) {
    if (!hasVoice()) {
        voice_ = server.acquireVoice();
        voiceGeneration_ = audioServerGeneration();
        if (voice_ == noVoice) return;  // all voices held: sync() tries again next frame
    }
    // time_ is 0 when called from play(), but from sync() it is the current clock, so a late voice
    // joins the sound where it should be by now.
    server.play(voice_, *clip, settings(), transform().position(), time_);
}

void AudioSource::play() {
    if (!clip || !isLive()) return;
    playing_ = true;
    startedThisFrame_ = true;
    time_ = 0.0f;
    if (AudioServer* server = audioServer()) startVoice(*server);
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.0f;
    // The voice is silenced but stays held, so a later play() can reuse it without acquiring one.
    if (hasVoice()) audioServer()->stop(voice_);
}

void AudioSource::advance(float dt) {
    if (!playing_) return;
    if (!clip || !isLive()) return stop();
    // The sound started during this frame: none of it has been heard yet.
    if (startedThisFrame_) {
        startedThisFrame_ = false;
        return;
    }
    const float length = clip->length();
    // Uses the same clamped pitch as the voice, so both move at one rate: dt 0.1 at pitch 2 adds
    // 0.2 seconds of clip.
    time_ += dt * effectivePitch(pitch);
    if (time_ < length) return;
    if (loop && length > 0.0f) {
        // Keeps the overshoot instead of restarting at 0: in a 2 second clip, 2.1 becomes 0.1. A
        // step longer than the whole clip wraps correctly too.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::sync() {
    if (!playing_) return;
    AudioServer* server = audioServer();
    if (!server) return;
    if (hasVoice()) server->update(voice_, settings(), transform().position());
    else startVoice(*server);
}

void AudioSource::playOneShotAt(AudioClip* clip, vec3 position, float volume) {
    AudioServer* server = audioServer();
    if (!clip || !server) return;
    VoiceSettings s;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    server->playOneShot(*clip, s, position);
}
}  // namespace tarla
