#pragma once
#include "shared/Math.h"

namespace tarla {
// The scene's simple lit look: one directional light (the sun), ambient light, distance fog
// and the sky gradient. apply() publishes it as global shader values:
//   _WorldDirectionalLightPos  direction towards the sun, w = 0
//   _LightColor, _AmbientColor, _FogColor (rgb)
//   _FogParams                 (start, end, 1 / (end - start), density): with a density above 0
//                              the fog grows as 1 - exp(-(distance * density)^2); otherwise it
//                              is linear from start to end, off when end <= start
//   _SkyTopColor, _SkyHorizonColor, _SkyGroundColor
//   _SpotLightPos              (position, range in metres): the one spot light (headlights)
//   _SpotLightDir              (unit direction it shines along, 0)
//   _SpotLightColor            (colour times intensity; black is off, 0)
//   _SpotLightCone             (cos of the outer angle, 1 / (cos inner - cos outer),
//                               1 / halfDistance^2, 0)
// The sun's shadow has globals of its own (SunShadow.h).
struct Lighting {
    vec3 towardsSun = glm::normalize(vec3(0.3f, 0.8f, 0.4f));
    vec3 sunColor{1.0f, 0.97f, 0.9f};
    vec3 ambientColor{0.35f, 0.4f, 0.48f};
    vec3 fogColor{0.75f, 0.82f, 0.9f};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;
    float fogDensity = 0.0f;
    vec3 skyTop{0.32f, 0.52f, 0.85f};
    vec3 skyHorizon{0.78f, 0.85f, 0.93f};
    vec3 skyGround{0.45f, 0.45f, 0.47f};
    // A cone of light (SpotLight.h); off while its colour is black.
    struct Spot {
        vec3 position{0.0f};
        vec3 direction{0.0f, 0.0f, 1.0f};
        vec3 color{0.0f};
        float cosOuter = 0.8f;
        float cosInner = 0.9f;
        float halfDistance = 10.0f;
        float range = 40.0f;
    } spot;

    void apply() const;
    // A scene component that publishes "_WorldDirectionalLightPos" itself (the snow's sun) says
    // so each time it does: in that frame apply() leaves the direction as it was published, so
    // every shader sees the one the scene chose.
    static void sunDirectionPublished();
};
}  // namespace tarla
