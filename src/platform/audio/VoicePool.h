#pragma once
#include <AL/al.h>
#include <cstdint>
#include <vector>
#include "shared/audio/AudioServer.h"

namespace tarla {
// A fixed set of OpenAL sources, handed out as voices. A held voice belongs to one AudioSource
// until released; a one-shot voice frees itself when its clip ends. When every voice is busy,
// the one-shot that started first gives way; held voices are never taken.
class VoicePool {
public:
    enum class Use : unsigned char { Free, Held, OneShot };
    struct Voice {
        ALuint source = 0;
        std::uint16_t generation = 0;
        Use use = Use::Free;
        std::uint32_t startOrder = 0;
        ALuint buffer = 0;  // attached buffer, 0 for none
        // What was last given to OpenAL, so unchanged values are not sent again.
        bool applied = false;
        VoiceSettings settings;
        vec3 alPosition{0.0f};
    };

    // Makes up to count sources (fewer if OpenAL runs out).
    explicit VoicePool(int count);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    VoiceId acquire(Use use);
    void release(VoiceId id);
    // The live voice of that id, or null for a stale or unknown one.
    Voice* find(VoiceId id);
    // Stops the voice and takes its buffer off.
    void silence(Voice& v);
    // Notes the voice as the latest to start (one-shots give way oldest first).
    void started(Voice& v) { v.startOrder = ++startCounter_; }
    // Frees one-shots whose clip has ended.
    void freeFinishedOneShots();
    // Silences every voice playing this buffer; one-shots among them are freed.
    void detachBuffer(ALuint buffer);

    const std::vector<Voice>& all() const { return voices_; }
    int size() const { return int(voices_.size()); }
    int freeCount() const;

private:
    static VoiceId idOf(size_t index, std::uint16_t generation) {
        return VoiceId(generation) << 16 | VoiceId(index + 1);
    }
    void free(Voice& v);

    std::vector<Voice> voices_;
    std::uint32_t startCounter_ = 0;
};
}  // namespace tarla
