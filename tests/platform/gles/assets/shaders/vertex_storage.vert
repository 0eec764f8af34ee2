// Places each vertex from a storage buffer: what a phone without vertex-stage storage cannot run.
layout(std430, binding = 0) readonly buffer offsets { vec4 offset[]; };
in vec3 a_position;
uniform mat4 _MatrixMVP;
void main() { gl_Position = _MatrixMVP * vec4(a_position + offset[gl_VertexID].xyz, 1.0); }
