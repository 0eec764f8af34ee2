/*
 * Turns the game's sound calls into calls on OpenAL sources. Each voice id is looked up in the
 * pool, and one that is not found is ignored. Starting a voice fetches the clip's buffer from the
 * cache, attaches it to the source, sends the settings and plays. Settings and positions are kept
 * as last sent, so unchanged ones cost no OpenAL call. Partly positional sounds are placed
 * relative to the listener, which should therefore be set before the voices are updated.
 */
#include "platform/audio/OpenAlAudioServer.h"
#include "shared/audio/AudioClip.h"

namespace tarla {
namespace {
vec3 toAl(vec3 v) { return {v.x, v.y, -v.z}; }
}  // namespace

OpenAlAudioServer::OpenAlAudioServer(int voices) : pool_(voices) {
    // Volume falls as minDistance / distance, down to its value at maxDistance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, masterVolume_);
    // The kept position is already zero, as in a new context, so only the orientation is sent:
    // forward (0, 0, -1), up (0, 1, 0).
    setListener(vec3(0.0f), vec3(0, 0, 1), vec3(0, 1, 0));
}

OpenAlAudioServer::~OpenAlAudioServer() = default;

VoiceId OpenAlAudioServer::acquireVoice() { return pool_.acquire(VoicePool::Use::Held); }

void OpenAlAudioServer::releaseVoice(VoiceId voice) { pool_.release(voice); }

void OpenAlAudioServer::play(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, vec3 position,
                             float offsetSeconds) {
    if (VoicePool::Voice* v = pool_.find(voice)) start(*v, clip, settings, position, offsetSeconds);
}

void OpenAlAudioServer::start(VoicePool::Voice& v, const AudioClip& clip, const VoiceSettings& settings,
                              vec3 position, float offsetSeconds) {
    // OpenAL refuses a new buffer on a source that is playing or paused, so the voice is silenced
    // first.
    pool_.silence(v);
    const ALuint buffer = buffers_.get(clip);
    if (!buffer) return;
    alSourcei(v.source, AL_BUFFER, ALint(buffer));
    v.buffer = buffer;
    // Makes apply send every value, whatever an earlier sound left in the source.
    v.applied = false;
    apply(v, settings, position);
    // Applied by OpenAL when the source starts.
    if (offsetSeconds > 0.0f && offsetSeconds < clip.length()) alSourcef(v.source, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(v.source);
    pool_.started(v);
}

void OpenAlAudioServer::stop(VoiceId voice) {
    if (VoicePool::Voice* v = pool_.find(voice)) alSourceStop(v->source);
}

void OpenAlAudioServer::update(VoiceId voice, const VoiceSettings& settings, vec3 position) {
    if (VoicePool::Voice* v = pool_.find(voice)) apply(*v, settings, position);
}

void OpenAlAudioServer::apply(VoicePool::Voice& v, const VoiceSettings& s, vec3 position) {
    // A flat sound sits at the listener; in between, it is heard that fraction of its way out.
    const vec3 heardAt = s.positional >= 1.0f ? position : glm::mix(listenerPosition_, position, s.positional);
    // With positional 0.25, the listener at x = 0 and the sound at x = 8, it is heard from x = 2.
    const vec3 al = toAl(heardAt);
    const VoiceSettings& old = v.settings;
    const bool all = !v.applied;
    if (all || old.volume != s.volume) alSourcef(v.source, AL_GAIN, s.volume);
    if (all || old.pitch != s.pitch) alSourcef(v.source, AL_PITCH, s.pitch);
    if (all || old.loop != s.loop) alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (all || old.minDistance != s.minDistance) alSourcef(v.source, AL_REFERENCE_DISTANCE, s.minDistance);
    if (all || old.maxDistance != s.maxDistance) alSourcef(v.source, AL_MAX_DISTANCE, s.maxDistance);
    // Compared after the blend, since a moving listener shifts a partly flat sound even while the
    // sound itself stays still.
    if (all || v.alPosition != al) alSource3f(v.source, AL_POSITION, al.x, al.y, al.z);
    v.settings = s;
    v.alPosition = al;
    v.applied = true;
}

VoiceId OpenAlAudioServer::playOneShot(const AudioClip& clip, const VoiceSettings& settings, vec3 position) {
    const VoiceId id = pool_.acquire(VoicePool::Use::OneShot);
    VoicePool::Voice* v = pool_.find(id);
    if (!v) return noVoice;
    VoiceSettings once = settings;
    // A looping sound never finishes, so endFrame could not free its voice.
    once.loop = false;
    start(*v, clip, once, position, 0.0f);
    // No buffer means the clip was refused, so the voice goes back at once instead of staying
    // taken.
    if (!v->buffer) {
        pool_.release(id);
        return noVoice;
    }
    return id;
}

void OpenAlAudioServer::setListener(vec3 position, vec3 forward, vec3 up) {
    listenerPosition_ = position;
    const vec3 al[3] = {toAl(position), toAl(forward), toAl(up)};
    if (al[0] != alListener_[0]) alListener3f(AL_POSITION, al[0].x, al[0].y, al[0].z);
    // OpenAL takes both vectors in one call, so a change in either resends the pair.
    if (al[1] != alListener_[1] || al[2] != alListener_[2]) {
        const ALfloat orientation[6] = {al[1].x, al[1].y, al[1].z, al[2].x, al[2].y, al[2].z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (int i = 0; i < 3; ++i) alListener_[i] = al[i];
}

void OpenAlAudioServer::setMasterVolume(float volume) {
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    alListenerf(AL_GAIN, volume);
}

void OpenAlAudioServer::endFrame() { pool_.freeFinishedOneShots(); }

void OpenAlAudioServer::forgetClip(const AudioClip& clip) {
    const ALuint buffer = buffers_.find(clip);
    if (!buffer) return;
    // OpenAL will not delete a buffer that is still attached to a source, so the voices let go of
    // it first.
    pool_.detachBuffer(buffer);
    buffers_.erase(clip);
}

ALuint OpenAlAudioServer::sourceOf(VoiceId voice) {
    const VoicePool::Voice* v = pool_.find(voice);
    return v ? v->source : 0;
}
}  // namespace tarla
