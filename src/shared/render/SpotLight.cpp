/*
 * Registers each lamp with its own scene between created() and destroyed(), so current() can pick
 * the first live one from the running scene's list. applyTo() then turns that lamp's settings and
 * transform into the values held in Lighting.
 */
#include "shared/render/SpotLight.h"
#include <cmath>
#include "shared/Scene.h"
#include "shared/Transform.h"

namespace tarla {
void SpotLight::created() { sceneObject().scene().instances().spotLights.push_back(this); }

void SpotLight::destroyed() { SceneInstances::remove(sceneObject().scene().instances().spotLights, this); }

SpotLight* SpotLight::current() {
    for (SpotLight* s : SceneInstances::running().spotLights)
        if (s->isLive()) return s;
    return nullptr;
}

void SpotLight::applyTo(Lighting& lighting) const {
    Lighting::Spot& spot = lighting.spot;
    spot.position = transform().position();
    spot.direction = transform().forward();
    spot.color = vec3(color) * intensity;
    // Cosines fall as angles grow, so cosInner is the larger: the default 18 and 32 degrees give
    // about 0.951 and 0.848.
    spot.cosOuter = std::cos(glm::radians(outerAngle));
    spot.cosInner = std::cos(glm::radians(innerAngle));
    spot.halfDistance = halfDistance;
    spot.range = range;
}
}  // namespace tarla
