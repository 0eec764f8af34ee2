/*
 * Opens one OpenAL device with a context on it, tears both down in reverse order and silences the
 * whole output on request. Opening begins by closing, so the same object can be reopened, and a
 * failure halfway leaves nothing open. The pause flag goes with the open device and is reset on
 * closing.
 */
#include "platform/audio/AlDevice.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include "platform/audio/QuietSoundLibraries.h"

namespace tarla {
AlDevice::~AlDevice() { close(); }

bool AlDevice::open(const std::string& name, std::string& error) {
    close();
    quietSoundLibraries();
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) {
        error = name.empty() ? "no sound device could be opened" : "sound device \"" + name + "\" could not be opened";
        return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "the sound device refused a context";
        close();
        return false;
    }
    return true;
}

void AlDevice::close() {
    if (context_) {
        // A context may not be current when it is destroyed, and the device can close only once
        // its context is gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    paused_ = false;
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

void AlDevice::setPaused(bool paused) {
    // Without the repeat check, a second pause would save the already silenced gain of 0 as the
    // one to restore.
    if (!device_ || paused == paused_) return;
    paused_ = paused;
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
        if (auto call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, name))) {
            call(device_);
            return;
        }
    }
    if (paused) {
        alGetListenerf(AL_GAIN, &gainBeforePause_);
        alListenerf(AL_GAIN, 0.0f);
    } else {
        alListenerf(AL_GAIN, gainBeforePause_);
    }
}

std::string AlDevice::name() const {
    const ALCchar* s = device_ ? alcGetString(device_, ALC_DEVICE_SPECIFIER) : nullptr;
    return s ? s : "";
}
}  // namespace tarla
