/*
 * Keeps each light in its scene's list from creation to destruction and turns a light into
 * Lighting values. The list holds plain pointers, so destroyed() must undo created().
 */
#include "shared/render/Light.h"
#include <algorithm>
#include "shared/Scene.h"
#include "shared/Transform.h"

namespace tarla {
const std::vector<Light*>& Light::lights() { return SceneInstances::running().lights; }

void Light::created() { sceneObject().scene().instances().lights.push_back(this); }

void Light::destroyed() { SceneInstances::remove(sceneObject().scene().instances().lights, this); }

Light* Light::sun() {
    for (Light* l : lights())
        if (l->isLive()) return l;
    return nullptr;
}

void Light::applyTo(Lighting& lighting) const {
    lighting.towardsSun = -transform().forward();
    lighting.sunColor = vec3(color) * intensity;
    lighting.ambientColor = vec3(ambientColor);
    lighting.fogColor = vec3(fogColor);
    lighting.fogDensity = std::max(fogDensity, 0.0f);
    // Density fog replaces the linear range.
    lighting.fogStart = 0.0f;
    // Equal start and end give Lighting::apply a zero range, which turns its linear factor off.
    lighting.fogEnd = 0.0f;
}
}  // namespace tarla
