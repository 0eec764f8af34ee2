#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/audio/AudioClip.h"
#include "shared/audio/AudioServer.h"

namespace tarla {
// Plays a clip from its object. A placed sound (positional 1) follows the object; a flat one
// (positional 0) is heard at the listener wherever the object is. The sound's clock runs on
// game time, so isPlaying means the same with or without a sound device, muted or not.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback rate: the engine loop rises with it
    bool loop = false;
    bool autoPlay = true;        // plays when created
    float positional = 1.0f;     // 0: flat (UI, music), 1: placed in the world
    float minDistance = 1.0f;    // full volume up to this distance
    float maxDistance = 500.0f;  // no quieter beyond this distance

    static void describe(Describe<AudioSource>& d) {
        d.field("clip", &AudioSource::clip);
        d.field("volume", &AudioSource::volume);
        d.field("pitch", &AudioSource::pitch);
        d.field("loop", &AudioSource::loop);
        d.field("autoPlay", &AudioSource::autoPlay);
        d.field("positional", &AudioSource::positional);
        d.field("minDistance", &AudioSource::minDistance);
        d.field("maxDistance", &AudioSource::maxDistance);
        d.op("Play", &AudioSource::play);
        d.op("Stop", &AudioSource::stop);
    }

    AudioSource() = default;
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void created();
    void destroyed();

    // Starts the clip from its beginning (again, if it was playing). Nothing without a clip, or
    // while the source is disabled or its object inactive (that also stops a playing one).
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (at pitch 1) of what plays now.
    float time() const { return time_; }

    // Plays a clip once at a fixed world position: it stays there whatever moves afterwards.
    static void playOneShotAt(AudioClip* clip, vec3 position, float volume = 1.0f);

    // ---- for the audio step of the frame (AudioFrame.h) ----
    // Every created, not yet destroyed source.
    static const std::vector<AudioSource*>& all();
    // Moves the clock on by dt seconds of game time; a clip that is not looping ends.
    void advance(float dt);
    // Brings the server's voice up to date: settings, position, and a voice for a sound that
    // had none (it starts where the clock is).
    void sync();
    VoiceSettings settings() const;
    // The server's voice for this source (noVoice when it has none).
    VoiceId voice() const { return hasVoice() ? voice_ : noVoice; }

private:
    bool hasVoice() const;
    void startVoice(AudioServer& server);
    void releaseVoice();
    void forget();

    bool playing_ = false;
    bool startedThisFrame_ = false;
    float time_ = 0.0f;
    VoiceId voice_ = noVoice;
    unsigned voiceGeneration_ = 0;
};
}  // namespace tarla
