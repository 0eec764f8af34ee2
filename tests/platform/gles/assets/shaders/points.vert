// One point per instance at the position stored in pointBuffer.
layout(std430, binding = 0) readonly buffer pointBuffer { vec4 points[]; };
uniform mat4 _MatrixVP;
void main() {
    gl_Position = _MatrixVP * vec4(points[gl_InstanceID].xyz, 1.0);
    gl_PointSize = 1.0;
}
