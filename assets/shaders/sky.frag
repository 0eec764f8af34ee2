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
// Value noise that repeats every `period` cells (a whole number): the cell corners are wrapped
// before they are hashed, so the last cell of a period blends into the first and the layer has
// no seam where its coordinates wrap.
float noise(vec2 p, float period) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 i0 = mod(i, period);
    vec2 i1 = mod(i + 1.0, period);
    return mix(mix(hash(i0), hash(vec2(i1.x, i0.y)), u.x), mix(hash(vec2(i0.x, i1.y)), hash(i1), u.x), u.y);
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
        // Wrapped to keep the numbers small as the wind blows for hours; both octaves repeat with
        // that period (the second has three times the cells), so the wrap leaves no line.
        uv = mod(uv, 256.0);
        float n = 0.65 * noise(uv, 256.0) + 0.35 * noise(uv * 3.0 + 17.0, 768.0);
        float cloud = smoothstep(1.0 - _CloudCover, 1.12 - _CloudCover * 0.5, n) * smoothstep(0.0, 0.18, up);
        vec3 lit = mix(_SkyHorizonColor.rgb, vec3(1.0), 0.55) * (0.45 + 0.55 * min(_LightColor.rgb, vec3(1.0)));
        sky = mix(sky, lit, cloud * 0.9);
    }
    fragColor = vec4(sky, 1.0);
}
