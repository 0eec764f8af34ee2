#pragma once
#include <memory>
#include <string>
#include "platform/audio/AlDevice.h"
#include "platform/audio/OpenAlAudioServer.h"

namespace tarla {
struct AudioOptions {
    bool mute = false;   // --mute: no device is opened at all
    std::string device;  // empty: the default device
    int voices = 32;     // sounds playing at once
};

enum class AudioMode {
    Sound,     // a device is open and the OpenAL server is installed
    Muted,     // asked for silence: no device, no server
    NoDevice,  // no device would open: no server, the game runs silent
};

// The audio room for the length of a run: opens the device and installs the OpenAL server
// (AudioServer.h) while it lives. Muted or without a device nothing is installed, so every
// sound call is skipped and the game logic runs the same.
class AudioSystem {
public:
    explicit AudioSystem(const AudioOptions& options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMode mode() const { return mode_; }
    // Null unless the mode is Sound.
    OpenAlAudioServer* server() { return server_.get(); }
    // The app in the background: nothing is heard until it is resumed. Nothing to do without a
    // device.
    void setSuspended(bool suspended) { device_.setPaused(suspended); }
    bool suspended() const { return device_.paused(); }

private:
    AudioMode mode_ = AudioMode::Muted;
    AlDevice device_;
    std::unique_ptr<OpenAlAudioServer> server_;
};
}  // namespace tarla
