#pragma once
#include <cstdint>
#include "shared/Math.h"

namespace tarla {
class AudioClip;

// How one voice sounds. Positions are in world space (+x right, +y up, +z forward).
struct VoiceSettings {
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback rate, within [minPitch, maxPitch]
    bool loop = false;
    float positional = 1.0f;    // 0: heard at the listener (flat), 1: heard from its position
    float minDistance = 1.0f;   // full volume up to this distance
    float maxDistance = 500.0f; // no quieter beyond this distance

    static constexpr float minPitch = 0.05f;
    static constexpr float maxPitch = 4.0f;
};

// One voice of the server; noVoice when there is none. A stale id (a voice released, or one
// of a server no longer installed) is ignored by every call.
using VoiceId = std::uint32_t;
constexpr VoiceId noVoice = 0;

// What makes sound. AudioSource and AudioListener talk to the installed server only; the
// platform installs the OpenAL one. With none installed every call is skipped, and the game
// logic (isPlaying, clip time) runs the same.
class AudioServer {
public:
    virtual ~AudioServer() = default;

    // A voice kept for one AudioSource until released; noVoice when every voice is held.
    virtual VoiceId acquireVoice() = 0;
    virtual void releaseVoice(VoiceId voice) = 0;
    // Starts the clip on the voice from offsetSeconds into it (restarts if it was playing).
    virtual void play(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings, vec3 position,
                      float offsetSeconds) = 0;
    virtual void stop(VoiceId voice) = 0;
    // New settings and position of a playing voice (called every frame; unchanged values cost nothing).
    virtual void update(VoiceId voice, const VoiceSettings& settings, vec3 position) = 0;
    // A fire-and-forget sound at a fixed place. Its voice frees itself when the clip ends; it
    // may be taken over by a later one-shot when all voices are busy. noVoice if it was dropped.
    virtual VoiceId playOneShot(const AudioClip& clip, const VoiceSettings& settings, vec3 position) = 0;

    // The ears: position and facing (forward and up, unit vectors) in world space.
    virtual void setListener(vec3 position, vec3 forward, vec3 up) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Once a frame, after the sources: frees the voices of finished one-shots.
    virtual void endFrame() = 0;
    // The clip is going away: whatever plays it stops, and its data is dropped.
    virtual void forgetClip(const AudioClip& clip) = 0;
};

// The installed server, or null. The platform installs one at start-up and removes it
// (installs null) before it goes away.
AudioServer* audioServer();
void installAudioServer(AudioServer* server);
// Changes on every install, so a voice id kept from an earlier server is known to be stale.
unsigned audioServerGeneration();
}  // namespace tarla
