#include "app/GameComponents.h"
#include "flow/FlowComponents.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/runtime/Engine.h"
#include "shared/audio/AudioComponents.h"

namespace tarla {
void registerGameComponents(Engine& engine) {
    registerAudioComponents(engine.registry());
    installAudioClipLoader(engine.assets());
    registerFlowComponents(engine.registry());
}
}  // namespace tarla
