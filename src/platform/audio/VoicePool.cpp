/*
 * Owns a fixed set of OpenAL sources and lends them out through ids that pair a slot with a
 * generation. acquire() fills a slot and returns its id, and find() turns the id back into a voice
 * while that loan lasts. release() ends a loan, as do freeFinishedOneShots() and detachBuffer()
 * for one-shots. The set never grows after the constructor, so Voice pointers stay valid for the
 * pool's life.
 */
#include "platform/audio/VoicePool.h"

namespace tarla {
VoicePool::VoicePool(int count) {
    voices_.reserve(size_t(count));
    // Clears an older error, so the check in the loop sees only what alGenSources reports.
    alGetError();
    for (int i = 0; i < count; ++i) {
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) break;
        voices_.push_back(v);
    }
}

VoicePool::~VoicePool() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
}

VoiceId VoicePool::acquire(Use use) {
    Voice* chosen = nullptr;
    for (Voice& v : voices_) {
        if (v.use == Use::Free) {
            chosen = &v;
            break;
        }
    }
    if (!chosen) {
        for (Voice& v : voices_)
            if (v.use == Use::OneShot && (!chosen || v.startOrder < chosen->startOrder)) chosen = &v;
        if (!chosen) return noVoice;
        silence(*chosen);
    }
    chosen->use = use;
    chosen->generation = std::uint16_t(chosen->generation + 1 == 0 ? 1 : chosen->generation + 1);
    chosen->applied = false;
    chosen->startOrder = ++startCounter_;
    return idOf(size_t(chosen - voices_.data()), chosen->generation);
}

void VoicePool::release(VoiceId id) {
    if (Voice* v = find(id)) free(*v);
}

VoicePool::Voice* VoicePool::find(VoiceId id) {
    // The low half is the slot plus one, the high half the generation: 0x00030002 means voices_[1]
    // at generation 3.
    const size_t index = size_t(id & 0xFFFF);
    if (index == 0 || index > voices_.size()) return nullptr;
    Voice& v = voices_[index - 1];
    if (v.use == Use::Free || v.generation != std::uint16_t(id >> 16)) return nullptr;
    return &v;
}

void VoicePool::silence(Voice& v) {
    alSourceStop(v.source);
    if (v.buffer) {
        alSourcei(v.source, AL_BUFFER, 0);
        v.buffer = 0;
    }
}

void VoicePool::free(Voice& v) {
    silence(v);
    v.use = Use::Free;
}

void VoicePool::freeFinishedOneShots() {
    for (Voice& v : voices_) {
        if (v.use != Use::OneShot) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A one-shot acquired but not yet playing is freed here too, so it must be started before
        // this runs.
        if (state != AL_PLAYING) free(v);
    }
}

void VoicePool::detachBuffer(ALuint buffer) {
    for (Voice& v : voices_) {
        if (v.use == Use::Free || v.buffer != buffer) continue;
        if (v.use == Use::OneShot) free(v);
        else silence(v);
    }
}

int VoicePool::freeCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.use == Use::Free;
    return n;
}
}  // namespace tarla
