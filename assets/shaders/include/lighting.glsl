// The scene's light, as Lighting::apply publishes it: one sun, ambient light and distance fog,
// and the sun's shadow as SunShadow::apply publishes it. The renderer builds shaders that
// include this twice, with TARLA_SUN_SHADOWS defined for the frames that have a shadow map.
uniform vec4 _WorldDirectionalLightPos;  // towards the sun, w = 0
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _FogColor;
uniform vec4 _FogParams;  // start, end, 1 / (end - start), density
uniform mat4 _MatrixP;
uniform vec4 _CameraPos;

#ifdef TARLA_SUN_SHADOWS
uniform mat4 _ShadowMatrix;   // world to shadow map: uv in xy, depth 0..1 in z
uniform vec4 _ShadowParams;   // strength (0: no shadow), depth bias, normal offset (m), distance (m)
uniform vec4 _ShadowOrigin;   // where the shadow distance is measured from
uniform highp sampler2DShadow _ShadowMap;  // depth seen from the sun; lookups compare
uniform vec4 _ShadowMap_TexelSize;

// The share of the 3x3-texel square around a shadow-map point whose depth lies at or behind
// `depth`: the texels it covers in full, those on its edges by how much of them it covers, so
// the share changes smoothly as the point moves. Across the 4x4 texels it touches the weights
// are (1 - f, 1, 1, f) on each axis; each pair of them is one filtered compare of the map (the
// lookup weighs its two texels' compares linearly), placed between their centres where the
// pair's weights split. Four filtered compares, as many texels as four gathers, less arithmetic.
float litFraction(vec2 uv, float depth) {
    vec2 texel = uv * _ShadowMap_TexelSize.zw - 0.5;
    vec2 base = floor(texel);
    vec2 f = texel - base;
    vec2 lowWeight = 2.0 - f, highWeight = 1.0 + f;  // texels base - 1 and base, base + 1 and base + 2
    vec2 low = (base - 0.5 + 1.0 / lowWeight) * _ShadowMap_TexelSize.xy;
    vec2 high = (base + 1.5 + f / highWeight) * _ShadowMap_TexelSize.xy;
    return (lowWeight.x * lowWeight.y * texture(_ShadowMap, vec3(low.x, low.y, depth)) +
            highWeight.x * lowWeight.y * texture(_ShadowMap, vec3(high.x, low.y, depth)) +
            lowWeight.x * highWeight.y * texture(_ShadowMap, vec3(low.x, high.y, depth)) +
            highWeight.x * highWeight.y * texture(_ShadowMap, vec3(high.x, high.y, depth))) / 9.0;
}

// The share of the sunlight that reaches a point: 1 in the open, 1 - strength in full shadow.
// `facing` is the cosine between the normal and the way to the sun.
float sunVisibility(vec3 worldPos, vec3 normal, float facing) {
    float strength = _ShadowParams.x;
    if (strength <= 0.0) return 1.0;
    float fade = clamp((distance(worldPos, _ShadowOrigin.xyz) / _ShadowParams.w - 0.8) * 5.0, 0.0, 1.0);
    if (fade >= 1.0) return 1.0;
    // Looked up a little out along the normal, more where the sun grazes the surface, so that
    // a surface does not shadow itself.
    vec3 p = worldPos + normal * (_ShadowParams.z * (1.0 - facing));
    vec3 s = (_ShadowMatrix * vec4(p, 1.0)).xyz;
    if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z < 0.0) return 1.0;
    float lit = litFraction(s.xy, min(s.z, 1.0) - _ShadowParams.y);
    return 1.0 - strength * (1.0 - fade) * (1.0 - lit);
}
#endif

// Diffuse light reaching a surface with this world normal, without shadows.
vec3 sceneLight(vec3 normal) {
    float sun = max(dot(normalize(normal), _WorldDirectionalLightPos.xyz), 0.0);
    return _AmbientColor.rgb + _LightColor.rgb * sun;
}

// Diffuse light reaching a surface at this world position, the sun's share dimmed in shadow.
vec3 sceneLight(vec3 normal, vec3 worldPos) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, _WorldDirectionalLightPos.xyz), 0.0);
#ifdef TARLA_SUN_SHADOWS
    if (sun > 0.0) sun *= sunVisibility(worldPos, n, sun);
#endif
    return _AmbientColor.rgb + _LightColor.rgb * sun;
}

// How much fog lies between the camera and a world position: 0 none, 1 only fog. Orthographic
// cameras (the minimap, high above the level) are maps and see no fog.
float fogAmount(vec3 worldPos) {
    if (_MatrixP[3][3] > 0.5) return 0.0;
    float d = distance(worldPos, _CameraPos.xyz);
    if (_FogParams.w > 0.0) {
        float k = d * _FogParams.w;
        return 1.0 - exp(-k * k);
    }
    if (_FogParams.z <= 0.0) return 0.0;
    return clamp((d - _FogParams.x) * _FogParams.z, 0.0, 1.0);
}

vec3 applyFog(vec3 colour, vec3 worldPos) { return mix(colour, _FogColor.rgb, fogAmount(worldPos)); }
