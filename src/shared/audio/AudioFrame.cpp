/*
 * Runs the audio step in a fixed order: the listener's pose and the master volume, then the clock
 * and voice of each source, then the server's end of frame. With no server the sources are still
 * stepped, because their clocks need only dt.
 */
#include "shared/audio/AudioFrame.h"
#include "shared/Camera.h"
#include "shared/Scene.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"

namespace tarla {
namespace {
const Transform* listenerPose(const SceneInstances& live) {
    if (AudioListener* l = AudioListener::active(live.listeners)) return &l->transform();
    if (Camera* c = Camera::primary(live.cameras)) return &c->transform();
    return nullptr;
}
}  // namespace

void runAudioFrame(const Scene& scene, float dt) {
    const SceneInstances& live = scene.instances();
    AudioServer* server = audioServer();
    if (server) {
        if (const Transform* pose = listenerPose(live)) server->setListener(pose->position(), pose->forward(), pose->up());
        server->setMasterVolume(AudioListener::volume());
    }
    // Nothing in here creates or destroys a source, so the list holds still.
    for (AudioSource* source : live.audioSources) {
        // The clock moves first, so a clip that ends in this step no longer counts as playing when
        // sync() looks at it.
        source->advance(dt);
        source->sync();
    }
    if (server) server->endFrame();
}
}  // namespace tarla
