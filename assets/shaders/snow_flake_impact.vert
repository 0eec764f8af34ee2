// A corner of a landing flake's disc as flake_quads.comp made it for the floor impact pass,
// drawn by the snow height camera from under the floor: it adds snow and whitens it there (see
// TerrainCamera.h for the impact image's channels). Only flakes in the frame they land on the
// floor under them have a disc.
in vec3 a_position;
in uint a_color;  // the snow it adds at its centre (float bits)
uniform mat4 _MatrixVP;
out vec2 v_uv;
out float v_height;

void main() {
    int k = gl_VertexID & 3;
    v_uv = vec2(float(k & 1), float(k >> 1)) * 2.0 - 1.0;
    v_height = uintBitsToFloat(a_color);
    gl_Position = _MatrixVP * vec4(a_position, 1.0);
}
