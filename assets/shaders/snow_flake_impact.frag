// r 0: a flake does not hold the snow down; g the snow it adds; b how much it whitens.
in vec2 v_uv;
in float v_height;
out vec4 fragColor;
void main() {
    float k = 1.0 - smoothstep(0.5, 1.0, length(v_uv));
    if (k <= 0.0) discard;
    fragColor = vec4(0.0, v_height * k, 0.5 * k, 1.0);
}
