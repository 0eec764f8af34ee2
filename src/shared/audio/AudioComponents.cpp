/*
 * Ties the two audio component types to the names under which the registry knows them.
 */
#include "shared/audio/AudioComponents.h"
#include "shared/Describe.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"

namespace tarla {
void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}
}  // namespace tarla
