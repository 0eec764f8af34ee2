// The snow window moved: each target texel takes the source texel _Shift.xy texels from it, the
// value as it is. Where that lies outside the source it takes the nearest edge texel: the band
// that comes into view is filled afterwards.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Shift;
out vec4 fragColor;
void main() {
    ivec2 from = clamp(ivec2(gl_FragCoord.xy) + ivec2(_Shift.xy), ivec2(0), ivec2(_MainTex_TexelSize.zw) - 1);
    fragColor = texelFetch(_MainTex, from, 0);
}
