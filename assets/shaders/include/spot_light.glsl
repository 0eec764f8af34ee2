// The one spot light of the scene (the vehicle's headlights), as Lighting::apply publishes it:
//   _SpotLightPos    xyz where the lamp is, w its range in metres (the light ends there, smoothly)
//   _SpotLightDir    xyz the unit direction it shines along
//   _SpotLightColor  rgb colour times intensity; black while the lamp is off
//   _SpotLightCone   x cos of the cone's outer angle, y 1 / (cos inner - cos outer),
//                    z 1 / halfDistance^2 (the light is half as strong halfDistance away)
// No shadows. Any lit shader may include it beside lighting.glsl; add spotLight() to the light a
// surface receives, before fog, so that far lit ground fades into the level's fog.
uniform vec4 _SpotLightPos;
uniform vec4 _SpotLightDir;
uniform vec4 _SpotLightColor;
uniform vec4 _SpotLightCone;

// How strongly the cone lights a point, before the surface's facing: 0 outside the cone or
// beyond the range, 1 on the axis right at the lamp.
float spotReach(vec3 worldPos) {
    vec3 toPoint = worldPos - _SpotLightPos.xyz;
    float d2 = dot(toPoint, toPoint);
    float r = d2 / (_SpotLightPos.w * _SpotLightPos.w);
    if (r >= 1.0) return 0.0;
    float along = dot(toPoint, _SpotLightDir.xyz) * inversesqrt(max(d2, 1e-6));
    float cone = clamp((along - _SpotLightCone.x) * _SpotLightCone.y, 0.0, 1.0);
    cone *= cone * (3.0 - 2.0 * cone);
    float window = 1.0 - r * r;
    return cone * window * window / (1.0 + d2 * _SpotLightCone.z);
}

// The spot light's diffuse share at a surface with this world normal. Headlights meet the road
// at a grazing angle, where a plain cosine would leave it dark: a surface that faces the lamp at
// all keeps half of the light, the rest follows the cosine.
vec3 spotLight(vec3 normal, vec3 worldPos) {
    if (_SpotLightColor.r + _SpotLightColor.g + _SpotLightColor.b <= 0.0) return vec3(0.0);
    float reach = spotReach(worldPos);
    if (reach <= 0.0) return vec3(0.0);
    float facing = dot(normalize(normal), normalize(_SpotLightPos.xyz - worldPos));
    float diffuse = smoothstep(0.0, 0.05, facing) * (0.5 + 0.5 * max(facing, 0.0));
    return _SpotLightColor.rgb * (reach * diffuse);
}
