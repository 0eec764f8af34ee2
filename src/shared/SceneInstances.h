#pragma once
#include <vector>

namespace tarla {
class AudioListener;
class AudioSource;
class Camera;
class Light;
class MeshRenderer;
class Skybox;
class SpotLight;

// The live components the renderer and the sound look for, each list in creation order. The
// scene owns them; a component joins its own scene's list when created and leaves it when
// destroyed.
struct SceneInstances {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<SpotLight*> spotLights;
    std::vector<Skybox*> skies;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<AudioSource*> audioSources;
    std::vector<AudioListener*> listeners;

    // The lists of the scene being run; empty lists while none is.
    static const SceneInstances& running();
    template <class T> static void remove(std::vector<T*>& list, const T* item);
};

template <class T> void SceneInstances::remove(std::vector<T*>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return;
        }
}
}  // namespace tarla
