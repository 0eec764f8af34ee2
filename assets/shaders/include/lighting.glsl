// The scene's light, as Lighting::apply publishes it: one sun, ambient light and distance fog.
uniform vec4 _WorldDirectionalLightPos;  // towards the sun, w = 0
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _FogColor;
uniform vec4 _FogParams;  // start, end, 1 / (end - start), density
uniform vec4 _CameraPos;

// Diffuse light reaching a surface with this world normal.
vec3 sceneLight(vec3 normal) {
    float sun = max(dot(normalize(normal), _WorldDirectionalLightPos.xyz), 0.0);
    return _AmbientColor.rgb + _LightColor.rgb * sun;
}

// How much fog lies between the camera and a world position: 0 none, 1 only fog.
float fogAmount(vec3 worldPos) {
    float d = distance(worldPos, _CameraPos.xyz);
    if (_FogParams.w > 0.0) {
        float k = d * _FogParams.w;
        return 1.0 - exp(-k * k);
    }
    if (_FogParams.z <= 0.0) return 0.0;
    return clamp((d - _FogParams.x) * _FogParams.z, 0.0, 1.0);
}

vec3 applyFog(vec3 colour, vec3 worldPos) { return mix(colour, _FogColor.rgb, fogAmount(worldPos)); }
