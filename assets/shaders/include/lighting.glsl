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

// Of the 2x2 texels gathered at `uv` (the corner they share), the weighted share whose depth
// lies at or behind `depth`. Weights go (left, right) across and (bottom, top) up.
float litShare(vec2 uv, float depth, vec2 across, vec2 up) {
    vec4 lit = textureGather(_ShadowMap, uv, depth);
    // Gathered in the order (left, top), (right, top), (right, bottom), (left, bottom).
    return dot(lit, vec4(across.x * up.y, across.y * up.y, across.y * up.x, across.x * up.x));
}

// The share of the 3x3-texel square around a shadow-map point whose depth lies at or behind
// `depth`: the texels it covers in full, those on its edges by how much of them it covers, so
// the share changes smoothly as the point moves. Four gathers of 2x2 texels.
float litFraction(vec2 uv, float depth) {
    vec2 texel = uv * _ShadowMap_TexelSize.zw - 0.5;
    vec2 base = floor(texel);
    vec2 f = texel - base;
    vec2 two = 2.0 * _ShadowMap_TexelSize.xy;
    vec2 at = base * _ShadowMap_TexelSize.xy;  // the corner between texels base - 1 and base
    return (litShare(at, depth, vec2(1.0 - f.x, 1.0), vec2(1.0 - f.y, 1.0)) +
            litShare(at + vec2(two.x, 0.0), depth, vec2(1.0, f.x), vec2(1.0 - f.y, 1.0)) +
            litShare(at + vec2(0.0, two.y), depth, vec2(1.0 - f.x, 1.0), vec2(1.0, f.y)) +
            litShare(at + two, depth, vec2(1.0, f.x), vec2(1.0, f.y))) / 9.0;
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
