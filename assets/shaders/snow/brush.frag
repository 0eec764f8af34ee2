// Splat map channels: red is how much of a track a texel shows (the snow surface darkens and
// greys it); the others follow _Color. Texels outside the mark keep what the target holds (the
// target is the splat map itself, the source its copy), so they are not written at all.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Coordinate;
uniform float _Size;
uniform float _Strength;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float texels = length((v_uv - _Coordinate.xy) * _MainTex_TexelSize.zw);
    float radius = max(_Size, 0.5);
    float mark = clamp(_Strength, 0.0, 1.0) * (1.0 - smoothstep(radius * 0.5, radius, texels));
    if (mark <= 0.0) discard;
    fragColor = mix(texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0), _Color, mark);
}
