// The floor mesh raised by the snow under each vertex. The state texture is the floor's uv
// turned by half a turn (the snow height camera sees the floor from below). Built with
// SNOW_FAR_GROUND, the ground beyond the snow window, raised by the initial fill there.
#include "shaders/include/snow_fill.glsl"
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform sampler2D _DisplaceTex;
uniform float _SnowMaxHeight;
uniform float _Scale;  // the floor's world scale along its up axis
out vec3 v_worldPos;
out vec2 v_uv;
out vec3 v_up;
out float v_road;  // the ground mask: the road under the snow (it changes slowly, per vertex)
void main() {
    vec2 ground = (_ObjectToWorld * vec4(a_position, 1.0)).xz;
    v_road = groundMaskLod0(ground);
#ifdef SNOW_FAR_GROUND
    float h = fillFrom(textureLod(_InitTex, initialFillUv(ground), 0.0).r, v_road) * _SnowMaxHeight;
#else
    float h = textureLod(_DisplaceTex, vec2(1.0) - a_uv, 0.0).r * _SnowMaxHeight;
#endif
    vec3 p = a_position + a_normal * (h / max(_Scale, 0.0001));
    vec4 world = _ObjectToWorld * vec4(p, 1.0);
    v_worldPos = world.xyz;
    v_uv = a_uv;
    v_up = normalize(mat3(_ObjectToWorld) * a_normal);
    gl_Position = _MatrixVP * world;
}
