// The snow's initial fill: the drifts tiled _Tilling times over the window, their 0..1 mapped
// onto _Min.._Max, levelled to _MaskedHeight where the ground mask (the road) says so (the
// window's uv mapped onto the ground by _FillToGround0/1). Once the window has moved, the start
// window's uv lies _FillOffset.xy from this window's: the band that comes into view is filled
// with the drifts of its own ground.
#include "shaders/include/snow_fill.glsl"
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Min;
uniform float _Max;
uniform vec4 _FillToGround0;
uniform vec4 _FillToGround1;
uniform vec4 _FillOffset;
out vec4 fragColor;
void main() {
    vec3 uv = vec3(v_uv + _FillOffset.xy, 1.0);
    float v = texture(_MainTex, uv.xy * _Tilling).r;
    float mask = groundMask(vec2(dot(_FillToGround0.xyz, uv), dot(_FillToGround1.xyz, uv)));
    // Snow state: height share in red, fresh-snow colour mix in green (_InitColour: 1 where the
    // drifts are as fresh as flakes leave them, as the far ground beyond a following window is).
    fragColor = vec4(mix(mix(_Min, _Max, v), _MaskedHeight, mask), _InitColour, 0.0, 1.0);
}
