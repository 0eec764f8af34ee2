// Sky gradient from the horizon up, ground colour below, and the sun's disk and glow. Kept cheap:
// it covers every pixel a sky camera draws.
uniform vec4 _CameraPos;
uniform vec4 _WorldDirectionalLightPos;
uniform vec4 _LightColor;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyHorizonColor;
uniform vec4 _SkyGroundColor;
uniform float _SunSize;
in vec4 v_far;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - _CameraPos.xyz);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(_SkyHorizonColor.rgb, _SkyTopColor.rgb, sqrt(up))
                         : mix(_SkyHorizonColor.rgb, _SkyGroundColor.rgb, min(-up * 4.0, 1.0));
    float toSun = max(dot(dir, _WorldDirectionalLightPos.xyz), 0.0);
    float disk = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.6, toSun);
    float glow = toSun * toSun;  // toSun to the 64th, by squaring
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    fragColor = vec4(sky + _LightColor.rgb * (disk + glow * 0.35), 1.0);
}
