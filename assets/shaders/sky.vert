// A quad over the whole target at the far plane. The far-plane point under each corner goes to
// the fragment shader in homogeneous world coordinates, which the quad interpolates exactly
// (every corner has w = 1 on screen), so no pixel multiplies a matrix.
in vec2 a_uv;
uniform mat4 _MatrixInvVP;
out vec4 v_far;
void main() {
    vec2 clip = a_uv * 2.0 - 1.0;
    v_far = _MatrixInvVP * vec4(clip, 1.0, 1.0);
    gl_Position = vec4(clip, 1.0, 1.0);
}
