/*
 * Keeps a list of skies per scene: created() adds the sky to its own scene's list and destroyed()
 * takes it out, so current() only scans the running scene's list for a live one.
 */
#include "shared/render/Skybox.h"
#include "shared/Scene.h"

namespace tarla {
const std::vector<Skybox*>& Skybox::skies() { return SceneInstances::running().skies; }

void Skybox::created() { sceneObject().scene().instances().skies.push_back(this); }

void Skybox::destroyed() { SceneInstances::remove(sceneObject().scene().instances().skies, this); }

Skybox* Skybox::current() {
    for (Skybox* s : skies())
        if (s->isLive()) return s;
    return nullptr;
}

void Skybox::applyTo(Lighting& lighting) const {
    // The lighting takes colour without alpha, so vec3 drops the fourth channel.
    lighting.skyTop = vec3(topColor);
    lighting.skyHorizon = vec3(horizonColor);
    lighting.skyGround = vec3(groundColor);
}
}  // namespace tarla
