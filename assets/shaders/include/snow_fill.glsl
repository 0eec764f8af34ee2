// The snow's initial fill read at a ground point (x, z): the height share the rescale pass gives
// the start window's texel there (SnowWindow: uv = (row0 . (x, z, 1), row1 . (x, z, 1))), the
// drifts levelled to _MaskedHeight where the ground mask (the road) says so.
uniform sampler2D _InitTex;
uniform vec4 _InitRow0;
uniform vec4 _InitRow1;
uniform float _Tilling;
uniform float _InitMin;
uniform float _InitMax;
uniform sampler2D _GroundMask;
uniform vec4 _GroundMaskRect;  // min x, min z, 1 / width, 1 / depth; zero scale: no mask
uniform float _MaskedHeight;
uniform float _InitColour;  // the fill's top/bottom colour mix

float groundMask(vec2 xz) {
    vec2 uv = (xz - _GroundMaskRect.xy) * _GroundMaskRect.zw;
    if (_GroundMaskRect.z <= 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 0.0;
    return texture(_GroundMask, uv).r;
}
float groundMaskLod0(vec2 xz) {
    vec2 uv = (xz - _GroundMaskRect.xy) * _GroundMaskRect.zw;
    if (_GroundMaskRect.z <= 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 0.0;
    return textureLod(_GroundMask, uv, 0.0).r;
}
// The fill from a drift value `v` (0..1) at ground point xz, with `mask` there.
float fillFrom(float v, float mask) { return mix(mix(_InitMin, _InitMax, v), _MaskedHeight, mask); }

vec2 initialFillUv(vec2 xz) {
    vec3 p = vec3(xz, 1.0);
    return vec2(dot(_InitRow0.xyz, p), dot(_InitRow1.xyz, p)) * _Tilling;
}
float initialFill(vec2 xz) { return fillFrom(texture(_InitTex, initialFillUv(xz)).r, groundMask(xz)); }
float initialFillLod0(vec2 xz) {
    return fillFrom(textureLod(_InitTex, initialFillUv(xz), 0.0).r, groundMaskLod0(xz));
}
