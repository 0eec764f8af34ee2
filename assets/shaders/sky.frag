// Sky gradient from the horizon up, ground colour below, and the sun's disk and glow.
uniform mat4 _MatrixInvVP;
uniform vec4 _CameraPos;
uniform vec4 _WorldDirectionalLightPos;
uniform vec4 _LightColor;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyHorizonColor;
uniform vec4 _SkyGroundColor;
uniform float _SunSize;
in vec2 v_clip;
out vec4 fragColor;
void main() {
    vec4 far = _MatrixInvVP * vec4(v_clip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - _CameraPos.xyz);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(_SkyHorizonColor.rgb, _SkyTopColor.rgb, pow(up, 0.6))
                         : mix(_SkyHorizonColor.rgb, _SkyGroundColor.rgb, min(-up * 4.0, 1.0));
    float toSun = max(dot(dir, normalize(_WorldDirectionalLightPos.xyz + vec3(0.0, 1e-6, 0.0))), 0.0);
    float disk = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.6, toSun);
    float glow = pow(toSun, 64.0) * 0.35;
    fragColor = vec4(sky + _LightColor.rgb * (disk + glow), 1.0);
}
