#pragma once
#include <AL/al.h>
#include "platform/audio/ClipBuffers.h"
#include "platform/audio/VoicePool.h"
#include "shared/audio/AudioServer.h"

namespace tarla {
// The audio server on an open OpenAL context (made current before this is built, kept until
// after it is gone). Our world has +z forward with +x to the right, OpenAL's looks down -z:
// every position and direction is mirrored in z on its way in, so left stays left.
class OpenAlAudioServer final : public AudioServer {
public:
    explicit OpenAlAudioServer(int voices);
    ~OpenAlAudioServer() override;

    VoiceId acquireVoice() override;
    void releaseVoice(VoiceId voice) override;
    void play(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, vec3 position,
              float offsetSeconds) override;
    void stop(VoiceId voice) override;
    void update(VoiceId voice, const VoiceSettings& settings, vec3 position) override;
    VoiceId playOneShot(const AudioClip& clip, const VoiceSettings& settings, vec3 position) override;
    void setListener(vec3 position, vec3 forward, vec3 up) override;
    void setMasterVolume(float volume) override;
    void endFrame() override;
    void forgetClip(const AudioClip& clip) override;

    // What OpenAL has, for tests and diagnostics.
    ALuint sourceOf(VoiceId voice);
    ALuint bufferOf(const AudioClip& clip) const { return buffers_.find(clip); }
    const VoicePool& voices() const { return pool_; }

private:
    void start(VoicePool::Voice& v, const AudioClip& clip, const VoiceSettings& settings, vec3 position,
               float offsetSeconds);
    void apply(VoicePool::Voice& v, const VoiceSettings& settings, vec3 position);

    // Declared before the pool, so the sources go (and let go of their buffers) first.
    ClipBuffers buffers_;
    VoicePool pool_;
    vec3 listenerPosition_{0.0f};
    vec3 alListener_[3] = {vec3(0.0f), vec3(0.0f), vec3(0.0f)};
    float masterVolume_ = 1.0f;
};
}  // namespace tarla
