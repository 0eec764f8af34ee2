// A soft round flake times the sprite.
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float disc = 1.0 - smoothstep(0.55, 1.0, r);
    vec4 sprite = texture(_MainTex, v_uv);
    fragColor = vec4(min(v_color.rgb * sprite.rgb, vec3(10.0)), v_color.a * sprite.a * disc);
    if (fragColor.a < 0.004) discard;
}
