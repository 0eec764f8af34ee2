// A quad over the whole target (blits): uv 0..1.
in vec3 a_position;
in vec2 a_uv;
uniform mat4 _MatrixMVP;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = _MatrixMVP * vec4(a_position, 1.0);
}
