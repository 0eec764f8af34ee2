// Turns the flakes one camera can see into quads for one ordinary indexed draw (QuadCorner
// records, see GeneratedQuads.h), so that drawing costs what the flakes on screen cost and no
// vertex stage reads a storage buffer. Each live flake that shows writes its quad at the next
// free place; the draw's index count, on the GPU, says how many there are.
//   Restart  empties the count before a camera's quads are made
//   Flakes   a camera-facing quad for each flake in the air or at rest that shows in the view:
//            turned by its own angle and spin, sized between _MinScale and _MaxScale (1 is a
//            10 cm flake), stretched along its velocity on the screen, faded in and out over
//            its life; its corners carry where it sits between _Color1 and _Color2 and its
//            fade (packUnorm2x16), from which snow_flake.vert makes its colour
//   Impacts  the floor impact pass: a disc for each flake in the frame it lands on the floor
//            (position.w 3), sized between _MinImpactScale and _MaxImpactScale (1 is a 10 cm
//            disc), its corners carrying the snow it adds (float bits)
// The values are the drawing material's: each dispatch runs for the material that draws.
#include "shaders/include/snow_particle.glsl"
layout(local_size_x = 32) in;
layout(std430, binding = 0) readonly buffer particleBuffer { Particle particles[]; };
layout(std430, binding = 1) writeonly buffer quadCorners { uvec4 corners[]; };  // position bits, data
layout(std430, binding = 2) buffer quadDrawArgs {
    uint indexCount;
    uint instanceCount;
    uint firstIndex;
    int baseVertex;
    uint reserved;
};
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
const vec2 cornerPlaces[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1));  // strip order

void writeQuad(vec3 world[4], uint data) {
    uint quad = atomicAdd(indexCount, 6u) / 6u;
    for (uint k = 0u; k < 4u; ++k) corners[quad * 4u + k] = uvec4(floatBitsToUint(world[k]), data);
}

// Whether everything within `reach` of `centre` lies outside one side of the view, where
// clipping would leave nothing of a quad round it. One matrix product a flake rather than one
// a corner: a software rasterizer runs this for every flake, shown or not.
bool outsideView(vec3 centre, float reach) {
    vec4 c = _MatrixVP * vec4(centre, 1.0);
    vec3 rowW = vec3(_MatrixVP[0][3], _MatrixVP[1][3], _MatrixVP[2][3]);
    for (int i = 0; i < 3; ++i) {
        vec3 row = vec3(_MatrixVP[0][i], _MatrixVP[1][i], _MatrixVP[2][i]);
        // Inside is -w <= c[i] <= w; a step of `reach` moves each side's value by at most
        // reach times the length of its plane's normal.
        if (c.w + c[i] < -reach * length(rowW + row) || c.w - c[i] < -reach * length(rowW - row)) return true;
    }
    return false;
}

#if defined(KERNEL_Restart)
void main() {
    if (gl_GlobalInvocationID.x != 0u) return;
    indexCount = 0u;
    instanceCount = 1u;
    firstIndex = 0u;
    baseVertex = 0;
    reserved = 0u;
}

#elif defined(KERNEL_Flakes)
uniform float _MinScale;
uniform float _MaxScale;
uniform float _AngularSpeed;
uniform float _VelocityStretch;
uniform float _UseRandomAngle;
uniform float _FadeIn;
uniform float _FadeOut;
uniform vec4 _Color1;  // only their alphas: whether a flake is too faint to show
uniform vec4 _Color2;

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(particles.length())) return;
    Particle p = particles[i];
    if (p.speedLife.w <= 0.0 || p.color.x <= 0.0) return;  // dead, or never born
    float age = p.color.x - p.speedLife.w;
    float fadeIn = clamp(age / max(_FadeIn, 1e-3), 0.0, 1.0);
    // _FadeOut is the part of the life after which the flake fades; below 0, never.
    float lived = age / p.color.x;
    float fadeOut = _FadeOut < 0.0 ? 1.0 : clamp((1.0 - lived) / max(1.0 - _FadeOut, 1e-3), 0.0, 1.0);
    // The flake shader drops what is fainter than this: nothing of such a quad would show.
    if (mix(_Color1.a, _Color2.a, p.color.y) * fadeIn * fadeOut < 0.004) return;

    vec3 right = vec3(_MatrixV[0][0], _MatrixV[1][0], _MatrixV[2][0]);
    vec3 up = vec3(_MatrixV[0][1], _MatrixV[1][1], _MatrixV[2][1]);
    float angle = p.seed.w * 6.2831853 * _UseRandomAngle + _AngularSpeed * age * (p.seed.x - 0.5) * 2.0;
    float c = cos(angle), s = sin(angle);
    vec2 onScreen = vec2(dot(p.speedLife.xyz, right), dot(p.speedLife.xyz, up));
    float speed = length(onScreen);
    bool stretched = speed > 1e-4 && _VelocityStretch > 0.0;
    vec2 along = stretched ? onScreen / speed : vec2(0.0);
    float size = mix(_MinScale, _MaxScale, p.color.z) * 0.05;
    float stretch = stretched ? _VelocityStretch * speed : 0.0;
    if (outsideView(p.position.xyz, size * 1.4142136 * (1.0 + stretch))) return;
    vec3 world[4];
    for (int k = 0; k < 4; ++k) {
        vec2 corner = cornerPlaces[k];
        vec2 q = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
        q += along * dot(q, along) * stretch;
        world[k] = p.position.xyz + (right * q.x + up * q.y) * size;
    }
    // The drawing shader makes the colour from these and _Color1, _Color2 itself.
    writeQuad(world, packUnorm2x16(vec2(p.color.y, fadeIn * fadeOut)));
}

#elif defined(KERNEL_Impacts)
uniform vec4 _ProjectionParams;  // 1, near, far, 1 / far
uniform float _MinImpactScale;
uniform float _MaxImpactScale;
uniform sampler2D _FloorHeight;  // the floor's depth, in the same share of the far plane
// Snow one landing flake of size 1 adds at its centre, in metres.
const float heightPerFlake = 0.01;

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(particles.length())) return;
    Particle p = particles[i];
    if (p.speedLife.w <= 0.0 || p.position.w != 3.0) return;  // only in the frame it lands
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
    vec3 world[4];
    for (int k = 0; k < 4; ++k)
        world[k] = p.position.xyz + (right * cornerPlaces[k].x + up * cornerPlaces[k].y) * scale * 0.05;
    writeQuad(world, floatBitsToUint(heightPerFlake * scale));
}
#endif
