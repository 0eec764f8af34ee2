// The light a snow flake shows: a thin bit of ice that scatters the light falling on it every
// way, so it takes the sky's ambient light and a share of the sun whichever way it faces, and
// sinks into the fog with distance like everything else. In daylight that is about as bright
// as the flake's own colour; at night and in fog the flakes dim with the scene instead of
// glowing; where the headlights' cone reaches, the flakes light up in it.
#include "shaders/include/lighting.glsl"
#include "shaders/include/spot_light.glsl"

// The share of the sunlight that a flake sends towards the eye, whichever way it turns.
const float flakeSunScatter = 0.65;

vec3 flakeLight() { return _AmbientColor.rgb + _LightColor.rgb * flakeSunScatter; }

// The headlights' share at a flake in their cone: scattered every way, as the sun's is.
vec3 flakeSpotLight(vec3 worldPos) {
    if (_SpotLightColor.r + _SpotLightColor.g + _SpotLightColor.b <= 0.0) return vec3(0.0);
    return _SpotLightColor.rgb * (spotReach(worldPos) * flakeSunScatter);
}

// A flake's colour at a world position, lit and fogged.
vec3 litFlake(vec3 colour, vec3 worldPos) {
    return applyFog(colour * (flakeLight() + flakeSpotLight(worldPos)), worldPos);
}
