// Every vertex beyond the far plane: the triangles are clipped away before any pixel.
in vec3 a_position;
void main() { gl_Position = vec4(a_position * 0.0, 1.0) + vec4(0.0, 0.0, 2.0, 0.0); }
