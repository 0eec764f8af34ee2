// Each point of pointBuffer as a square of half-size _Size (clip units): four strip corners per point.
layout(std430, binding = 0) readonly buffer pointBuffer { vec4 points[]; };
uniform mat4 _MatrixVP;
uniform float _Size;
const vec2 corners[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1));
void main() {
    vec4 centre = _MatrixVP * vec4(points[gl_InstanceID].xyz, 1.0);
    gl_Position = centre + vec4(corners[gl_VertexID] * _Size, 0.0, 0.0);
}
