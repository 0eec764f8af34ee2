// The snow window moved: each target texel takes the source texel _Shift.xy texels from it, the
// value as it is. Texels whose source lies outside the window are the ground that comes into
// view: the initial fill there (as the rescale pass filled the start window, at the start
// window's uv, _FillOffset.xy away from this window's), or _FillColor for what starts empty.
#include "shaders/include/snow_fill.glsl"
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Min;
uniform float _Max;
uniform vec4 _FillToGround0;
uniform vec4 _FillToGround1;
uniform vec4 _Shift;
uniform vec4 _FillOffset;
uniform float _FillFromInit;
uniform vec4 _FillColor;
out vec4 fragColor;
void main() {
    ivec2 from = ivec2(gl_FragCoord.xy) + ivec2(_Shift.xy);
    if (all(greaterThanEqual(from, ivec2(0))) && all(lessThan(from, ivec2(_MainTex_TexelSize.zw)))) {
        fragColor = texelFetch(_MainTex, from, 0);
        return;
    }
    if (_FillFromInit > 0.5) {
        vec3 uv = vec3(v_uv + _FillOffset.xy, 1.0);
        float v = texture(_InitTex, uv.xy * _Tilling).r;
        float mask = groundMask(vec2(dot(_FillToGround0.xyz, uv), dot(_FillToGround1.xyz, uv)));
        fragColor = vec4(mix(mix(_Min, _Max, v), _MaskedHeight, mask), 1.0, 0.0, 1.0);
    } else {
        fragColor = _FillColor;
    }
}
