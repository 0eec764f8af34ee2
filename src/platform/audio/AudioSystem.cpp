/*
 * Keeps the sound device open around the installed server's whole life, since the server's sources
 * and buffers need its context.
 */
#include "platform/audio/AudioSystem.h"
#include <cassert>
#include "shared/Log.h"

namespace tarla {
AudioSystem::AudioSystem(const AudioOptions& options) {
    assert(!audioServer() && "one audio system at a time");
    if (options.mute) {
        mode_ = AudioMode::Muted;
        return;
    }
    std::string error;
    if (!device_.open(options.device, error)) {
        mode_ = AudioMode::NoDevice;
        Log::info("audio: " + error + "; playing without sound");
        return;
    }
    server_ = std::make_unique<OpenAlAudioServer>(options.voices);
    installAudioServer(server_.get());
    mode_ = AudioMode::Sound;
}

AudioSystem::~AudioSystem() {
    // Uninstalled before it is destroyed, so no caller can reach a dead server; a different
    // installed server stays.
    if (server_ && audioServer() == server_.get()) installAudioServer(nullptr);
    server_.reset();
    device_.close();
}
}  // namespace tarla
