#include "shared/render/Skybox.h"
#include <algorithm>

namespace tarla {
std::vector<Skybox*>& Skybox::skies() {
    static std::vector<Skybox*> list;
    return list;
}

void Skybox::created() { skies().push_back(this); }

void Skybox::destroyed() {
    auto& list = skies();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Skybox* Skybox::current() {
    for (Skybox* s : skies())
        if (s->isLive()) return s;
    return nullptr;
}

void Skybox::applyTo(Lighting& lighting) const {
    lighting.skyTop = vec3(topColor);
    lighting.skyHorizon = vec3(horizonColor);
    lighting.skyGround = vec3(groundColor);
}
}  // namespace tarla
