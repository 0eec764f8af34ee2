// Position, uv and colour through the renderer's matrices.
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 _MatrixMVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixMVP * vec4(a_position, 1.0);
}
