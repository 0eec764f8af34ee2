#include "shared/audio/AudioServer.h"

namespace tarla {
namespace {
AudioServer* installed = nullptr;
unsigned generation = 1;
}  // namespace

AudioServer* audioServer() { return installed; }

void installAudioServer(AudioServer* server) {
    installed = server;
    ++generation;
}

unsigned audioServerGeneration() { return generation; }
}  // namespace tarla
