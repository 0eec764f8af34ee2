// Sky gradient from the horizon up, ground colour below, the sun's disk and glow, and a layer of
// soft clouds drifting with the wind (two octaves of value noise on a plane high above). Kept
// cheap: it covers every pixel a sky camera draws.
uniform vec4 _CameraPos;
uniform vec4 _WorldDirectionalLightPos;
uniform vec4 _LightColor;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyHorizonColor;
uniform vec4 _SkyGroundColor;
uniform float _SunSize;
uniform float _CloudCover;
uniform vec4 _Time;
in vec4 v_far;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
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
    sky += _LightColor.rgb * (disk + glow * 0.35);
    if (up > 0.0 && _CloudCover > 0.0) {
        // Where the view ray meets the cloud plane, in cloud-sized cells; the wind moves them.
        vec2 uv = dir.xz / (up + 0.08) * 0.9 + vec2(_Time.y * 0.012, _Time.y * 0.004);
        uv = mod(uv, 256.0);
        float n = 0.65 * noise(uv) + 0.35 * noise(uv * 2.7 + 17.0);
        float cloud = smoothstep(1.0 - _CloudCover, 1.12 - _CloudCover * 0.5, n) * smoothstep(0.0, 0.18, up);
        vec3 lit = mix(_SkyHorizonColor.rgb, vec3(1.0), 0.55) * (0.45 + 0.55 * min(_LightColor.rgb, vec3(1.0)));
        sky = mix(sky, lit, cloud * 0.9);
    }
    fragColor = vec4(sky, 1.0);
}
