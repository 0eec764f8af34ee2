// One triangle over the whole target at the far plane, made from the vertex index (no vertex
// data). The far-plane point under each corner goes to the fragment shader in homogeneous world
// coordinates, which the triangle interpolates exactly (every corner has w = 1 on screen), so no
// pixel multiplies a matrix. At the far plane, a depth test of "lequal" passes only where no
// object was drawn: the sky is drawn after the opaque objects and shades only what shows of it.
uniform mat4 _MatrixInvVP;
out vec4 v_far;
void main() {
    // Corners (-1, -1), (3, -1), (-1, 3): the target's square and more.
    vec2 clip = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_far = _MatrixInvVP * vec4(clip, 1.0, 1.0);
    gl_Position = vec4(clip, 1.0, 1.0);
}
