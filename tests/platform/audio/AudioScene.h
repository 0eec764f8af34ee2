#pragma once
#include <string>
#include "EngineScope.h"
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla::audiotest {
// A scene built by hand with the audio components (and Camera) registered: add objects and
// components, start it, then run the audio step of frames.
class AudioScene : public testing::EngineScope {
public:
    AudioScene();
    ~AudioScene();

    SceneObject& object(const std::string& name, SceneObject* parent = nullptr);
    // Added to the object; created (created() runs) when the scene starts, or at once if it has.
    template <class T> T& add(SceneObject& object) {
        T& added = EngineScope::add<T>(object);
        if (scene.started()) scene.activate(object);
        return added;
    }
    void start() { scene.start(); }
    // The audio step of frames of dt seconds each.
    void frames(int count, float dt = 1.0f / 60.0f);

    Scene scene{"audio", 0};
};
}  // namespace tarla::audiotest
