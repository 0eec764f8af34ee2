// A corner of a flake's quad as flake_quads.comp made it (in world space, facing the camera),
// coloured between _Color1 and _Color2, faded, and lit by the scene. The corner's place in its
// quad comes from its index: four corners a quad, in strip order.
#include "shaders/include/flake_light.glsl"
in vec3 a_position;
in uint a_color;  // packUnorm2x16(where between _Color1 and _Color2, fade)
uniform mat4 _MatrixVP;
uniform vec4 _Color1;
uniform vec4 _Color2;
out vec2 v_uv;
out vec4 v_color;

void main() {
    int k = gl_VertexID & 3;
    v_uv = vec2(float(k & 1), float(k >> 1));
    vec2 shade = unpackUnorm2x16(a_color);
    vec4 colour = mix(_Color1, _Color2, shade.x);
    colour.a *= shade.y;
    v_color = vec4(litFlake(colour.rgb, a_position), colour.a);
    gl_Position = _MatrixVP * vec4(a_position, 1.0);
}
