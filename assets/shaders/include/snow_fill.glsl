// The snow's initial fill read at a ground point (x, z): the height share the rescale pass gives
// the start window's texel there (SnowWindow: uv = (row0 . (x, z, 1), row1 . (x, z, 1))).
uniform sampler2D _InitTex;
uniform vec4 _InitRow0;
uniform vec4 _InitRow1;
uniform float _Tilling;
uniform float _InitMin;
uniform float _InitMax;

vec2 initialFillUv(vec2 xz) {
    vec3 p = vec3(xz, 1.0);
    return vec2(dot(_InitRow0.xyz, p), dot(_InitRow1.xyz, p)) * _Tilling;
}
float initialFill(vec2 xz) { return mix(_InitMin, _InitMax, texture(_InitTex, initialFillUv(xz)).r); }
float initialFillLod0(vec2 xz) { return mix(_InitMin, _InitMax, textureLod(_InitTex, initialFillUv(xz), 0.0).r); }
