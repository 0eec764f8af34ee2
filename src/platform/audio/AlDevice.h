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

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};
}  // namespace tarla
