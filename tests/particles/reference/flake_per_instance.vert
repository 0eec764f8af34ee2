// The flakes as the game first drew them, kept to check the quad pass against: one instance a
// flake, read from the storage buffer in the vertex stage, unlit.
// Each flake of particleBuffer (one instance) as a quad facing the camera: turned by its own
// angle and spin, sized between _MinScale and _MaxScale (1 is a 10 cm flake), stretched along
// its velocity on the screen, faded in and out over its life. Dead flakes draw nothing.
#include "shaders/include/snow_particle.glsl"
layout(std430, binding = 0) readonly buffer particleBuffer { Particle particles[]; };
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform float _MinScale;
uniform float _MaxScale;
uniform float _AngularSpeed;
uniform float _VelocityStretch;
uniform float _UseRandomAngle;
uniform float _FadeIn;
uniform float _FadeOut;
uniform vec4 _Color1;
uniform vec4 _Color2;
out vec2 v_uv;
out vec4 v_color;
const vec2 corners[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1));  // strip order

void main() {
    Particle p = particles[gl_InstanceID];
    vec2 corner = corners[gl_VertexID];
    v_uv = corner * 0.5 + 0.5;
    if (p.speedLife.w <= 0.0 || p.color.x <= 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // outside the view: the quad is clipped away
        v_color = vec4(0.0);
        return;
    }
    vec3 right = vec3(_MatrixV[0][0], _MatrixV[1][0], _MatrixV[2][0]);
    vec3 up = vec3(_MatrixV[0][1], _MatrixV[1][1], _MatrixV[2][1]);
    float age = p.color.x - p.speedLife.w;
    float angle = p.seed.w * 6.2831853 * _UseRandomAngle + _AngularSpeed * age * (p.seed.x - 0.5) * 2.0;
    float c = cos(angle), s = sin(angle);
    vec2 q = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    vec2 onScreen = vec2(dot(p.speedLife.xyz, right), dot(p.speedLife.xyz, up));
    float speed = length(onScreen);
    if (speed > 1e-4 && _VelocityStretch > 0.0) {
        vec2 along = onScreen / speed;
        float k = dot(q, along);
        q += along * k * _VelocityStretch * speed;
    }
    float size = mix(_MinScale, _MaxScale, p.color.z) * 0.05;
    vec3 world = p.position.xyz + (right * q.x + up * q.y) * size;
    gl_Position = _MatrixVP * vec4(world, 1.0);

    float fadeIn = clamp(age / max(_FadeIn, 1e-3), 0.0, 1.0);
    // _FadeOut is the part of the life after which the flake fades; below 0, never.
    float lived = age / p.color.x;
    float fadeOut = _FadeOut < 0.0 ? 1.0 : clamp((1.0 - lived) / max(1.0 - _FadeOut, 1e-3), 0.0, 1.0);
    v_color = mix(_Color1, _Color2, p.color.y);
    v_color.a *= fadeIn * fadeOut;
}
