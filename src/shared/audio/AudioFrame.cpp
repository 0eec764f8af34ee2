#include "shared/audio/AudioFrame.h"
#include "shared/Camera.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"

namespace tarla {
namespace {
const Transform* listenerPose() {
    if (AudioListener* l = AudioListener::active()) return &l->transform();
    if (Camera* c = Camera::primary()) return &c->transform();
    return nullptr;
}
}  // namespace

void runAudioFrame(float dt) {
    AudioServer* server = audioServer();
    if (server) {
        if (const Transform* pose = listenerPose()) server->setListener(pose->position(), pose->forward(), pose->up());
        server->setMasterVolume(AudioListener::volume());
    }
    // Nothing in here creates or destroys a source, so the list holds still.
    for (AudioSource* source : AudioSource::all()) {
        source->advance(dt);
        source->sync();
    }
    if (server) server->endFrame();
}
}  // namespace tarla
