// A corner of a flake's quad as flake_quads.comp made it (in world space, facing the camera,
// with the flake's faded colour), lit by the scene. The corner's place in its quad comes from
// its index: four corners a quad, in strip order.
#include "shaders/include/flake_light.glsl"
in vec3 a_position;
in uvec2 a_color;  // rgba as four half floats
uniform mat4 _MatrixVP;
out vec2 v_uv;
out vec4 v_color;

void main() {
    int k = gl_VertexID & 3;
    v_uv = vec2(float(k & 1), float(k >> 1));
    vec4 colour = vec4(unpackHalf2x16(a_color.x), unpackHalf2x16(a_color.y));
    v_color = vec4(litFlake(colour.rgb, a_position), colour.a);
    gl_Position = _MatrixVP * vec4(a_position, 1.0);
}
