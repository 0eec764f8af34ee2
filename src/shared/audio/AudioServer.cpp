#include "shared/audio/AudioServer.h"
#include <atomic>
#include "shared/engine/EngineContext.h"

namespace tarla {
namespace {
// A stamp, never reset, so that a voice id is never taken for one of another server, whichever
// context either was installed in.
std::atomic<unsigned> lastGeneration{1};
}  // namespace

AudioServer* audioServer() { return EngineContext::running().plugs.audio; }
void installAudioServer(AudioServer* server) {
    PlatformPlugs& plugs = EngineContext::running().plugs;
    plugs.audio = server;
    plugs.audioGeneration = ++lastGeneration;
}
unsigned audioServerGeneration() { return EngineContext::running().plugs.audioGeneration; }
}  // namespace tarla
