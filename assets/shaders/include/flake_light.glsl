// The light a snow flake shows: a thin bit of ice that scatters the light falling on it every
// way, so it takes the sky's ambient light and a share of the sun whichever way it faces, and
// sinks into the fog with distance like everything else. In daylight that is about as bright
// as the flake's own colour; at night and in fog the flakes dim with the scene instead of
// glowing.
#include "shaders/include/lighting.glsl"

// The share of the sunlight that a flake sends towards the eye, whichever way it turns.
const float flakeSunScatter = 0.65;

vec3 flakeLight() { return _AmbientColor.rgb + _LightColor.rgb * flakeSunScatter; }

// A flake's colour at a world position, lit and fogged.
vec3 litFlake(vec3 colour, vec3 worldPos) { return applyFog(colour * flakeLight(), worldPos); }
