// A quad over the whole target at the far plane; the fragment shader rebuilds the view ray.
in vec2 a_uv;
out vec2 v_clip;
void main() {
    v_clip = a_uv * 2.0 - 1.0;
    gl_Position = vec4(v_clip, 1.0, 1.0);
}
