// Distance in front of the snow height camera, as a share of its far plane.
in vec3 a_position;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec4 _ProjectionParams;  // 1, near, far, 1 / far
out float v_depth;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    float ahead = -(_MatrixV * world).z;
    v_depth = 1.0 - ahead * _ProjectionParams.w;
    gl_Position = _MatrixVP * world;
}
