#include "shared/render/Light.h"
#include <algorithm>
#include "shared/Transform.h"

namespace tarla {
std::vector<Light*>& Light::lights() {
    static std::vector<Light*> list;
    return list;
}

void Light::created() { lights().push_back(this); }

void Light::destroyed() {
    auto& list = lights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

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
    lighting.fogEnd = 0.0f;
}
}  // namespace tarla
