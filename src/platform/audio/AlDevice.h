#pragma once
#include <AL/alc.h>
#include <string>

namespace tarla {
// The OpenAL device and its one context, made current while open.
class AlDevice {
public:
    AlDevice() = default;
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // Opens the named device (empty: the default one). False with the reason in error.
    bool open(const std::string& name, std::string& error);
    void close();
    bool isOpen() const { return context_ != nullptr; }
    std::string name() const;
    // Stops (true) or restarts the mixing of every sound at once: the app went to the background
    // and back. Without the device-pause extension the listener is silenced instead.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool paused_ = false;
    float gainBeforePause_ = 1.0f;
};
}  // namespace tarla
