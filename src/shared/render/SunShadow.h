#pragma once
#include "shared/Math.h"

namespace tarla {
class Texture;

// The sun's shadow as lit shaders see it (assets/shaders/include/lighting.glsl). apply()
// publishes it as global shader values:
//   _ShadowMatrix   world to shadow-map space: uv in x and y, depth 0..1 in z
//   _ShadowMap      depth seen from the sun (1 where nothing was drawn), a depth texture that
//                   the shaders sample as a sampler2DShadow
//   _ShadowParams   (strength, depth bias, normal offset in metres, shadow distance in metres);
//                   strength 0 is no shadow at all, whatever the map holds
//   _ShadowOrigin   where the shadow distance is measured from (xyz): the main camera
// Shadows fade out over the last fifth of the distance.
struct SunShadow {
    mat4 worldToShadow{1.0f};
    const Texture* map = nullptr;
    float strength = 0.0f;
    float depthBias = 0.0f;
    float normalOffset = 0.0f;
    float distance = 0.0f;
    vec3 origin{0.0f};

    void apply() const;
    // What shaders see with no shadow: strength 0 and `blank` (a depth texture of 1s) as the map.
    static void applyNone(const Texture* blank);
};
}  // namespace tarla
