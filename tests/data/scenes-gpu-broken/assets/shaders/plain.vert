in vec3 a_position;
uniform mat4 _MatrixMVP;
void main() { gl_Position = _MatrixMVP * vec4(a_position, 1.0); }
