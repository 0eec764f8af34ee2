/*
 * Keeps a listener in its scene's list from created() until it is destroyed, and finds the one
 * heard through by taking the first live entry. The volume belongs to no listener: it sits in the
 * running context's plugs.
 */
#include "shared/audio/AudioListener.h"
#include <algorithm>
#include "shared/Scene.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
AudioListener::~AudioListener() { forget(); }
void AudioListener::created() { sceneObject().scene().instances().listeners.push_back(this); }
void AudioListener::destroyed() { forget(); }

void AudioListener::forget() {
    // Both destroyed() and the destructor come here; the scene is reached only while the listener
    // is attached.
    if (attached()) SceneInstances::remove(sceneObject().scene().instances().listeners, this);
}

AudioListener* AudioListener::active() { return active(SceneInstances::running().listeners); }

AudioListener* AudioListener::active(const std::vector<AudioListener*>& listeners) {
    for (AudioListener* l : listeners)
        if (l->isLive()) return l;
    return nullptr;
}

float AudioListener::volume() { return EngineContext::running().plugs.listenerVolume; }
void AudioListener::setVolume(float volume) { EngineContext::running().plugs.listenerVolume = std::clamp(volume, 0.0f, 1.0f); }
}  // namespace tarla
