// The floor impact pass, drawn by the snow height camera from under the floor: a flake in the
// frame it lands on the ground (position.w 3) becomes a small disc, sized between
// _MinImpactScale and _MaxImpactScale (1 is a 10 cm disc), that adds snow and whitens it there
// (see TerrainCamera.h for the impact image's channels). Flakes in the air, on colliders, dead,
// or not on the floor under them draw nothing.
#include "shaders/include/snow_particle.glsl"
layout(std430, binding = 0) readonly buffer particleBuffer { Particle particles[]; };
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _ProjectionParams;  // 1, near, far, 1 / far
uniform float _MinImpactScale;
uniform float _MaxImpactScale;
uniform sampler2D _FloorHeight;  // the floor's depth, in the same share of the far plane
out vec2 v_uv;
out float v_height;
const vec2 corners[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1));  // strip order
// Snow one landing flake of size 1 adds at its centre, in metres.
const float heightPerFlake = 0.01;

void main() {
    Particle p = particles[gl_InstanceID];
    vec2 corner = corners[gl_VertexID];
    v_uv = corner;
    v_height = 0.0;
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // outside the view unless the flake lands now
    if (p.speedLife.w <= 0.0 || p.position.w != 3.0) return;
    vec4 centre = _MatrixVP * vec4(p.position.xyz, 1.0);
    vec2 uv = centre.xy / centre.w * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return;
    // Only on the floor: at most a little under it, and not high above it.
    float depth = 1.0 + (_MatrixV * vec4(p.position.xyz, 1.0)).z * _ProjectionParams.w;
    float above = (textureLod(_FloorHeight, uv, 0.0).r - depth) * _ProjectionParams.z;
    if (above < -0.5 || above > 3.0) return;
    vec3 right = vec3(_MatrixV[0][0], _MatrixV[1][0], _MatrixV[2][0]);
    vec3 up = vec3(_MatrixV[0][1], _MatrixV[1][1], _MatrixV[2][1]);
    float scale = mix(_MinImpactScale, _MaxImpactScale, p.color.z);
    vec3 world = p.position.xyz + (right * corner.x + up * corner.y) * scale * 0.05;
    v_height = heightPerFlake * scale;
    gl_Position = _MatrixVP * vec4(world, 1.0);
}
