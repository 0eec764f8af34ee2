/*
 * Registers the component types before a test can add objects, steps only the audio part of each
 * frame, and destroys the scene explicitly while its members still exist.
 */
#include "AudioScene.h"
#include "shared/Camera.h"
#include "shared/audio/AudioComponents.h"
#include "shared/audio/AudioFrame.h"

namespace tarla::audiotest {
AudioScene::AudioScene() {
    registerAudioComponents(registry);
    registry.add<Camera>("Camera");
}

AudioScene::~AudioScene() { scene.destroy(); }

SceneObject& AudioScene::object(const std::string& name, SceneObject* parent) {
    return scene.createObject(name, parent);
}

void AudioScene::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) runAudioFrame(scene, dt);
}
}  // namespace tarla::audiotest
