// Snow: fresh where flakes settled, greyer in the tracks and the bottom of ruts, shaded by the
// slopes of the pressed snow, with a few glints that come and go as the view moves. Built with
// SNOW_FAR_GROUND, the ground beyond the snow window: the undisturbed snow the window starts
// with, read at each ground point, shaded the same way.
#include "shaders/include/lighting.glsl"
#include "shaders/include/spot_light.glsl"
#include "shaders/include/snow_fill.glsl"
in vec3 v_worldPos;
in vec2 v_uv;
in vec3 v_up;
in float v_road;
uniform sampler2D _DisplaceTex;
uniform vec4 _DisplaceTex_TexelSize;
uniform sampler2D _Splat;
uniform float _SnowMaxHeight;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform vec4 _TrackColor;
uniform float _Sparkle;
out vec4 fragColor;

float heightAt(vec2 uv) { return texture(_DisplaceTex, vec2(1.0) - uv).r; }

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
#ifdef SNOW_FAR_GROUND
    // One lookup of the fill; its slope from how it and the ground point change across the
    // pixel (the far ground covers most of the screen: three lookups a pixel cost too much).
    vec2 xz = v_worldPos.xz;
    vec4 state = vec4(fillFrom(texture(_InitTex, initialFillUv(xz)).r, v_road), _InitColour, 0.0, 1.0);
    vec2 dh = vec2(dFdx(state.r), dFdy(state.r)) * _SnowMaxHeight;
    mat2 dp = mat2(dFdx(xz), dFdy(xz));  // columns: the ground step of one pixel in x and in y
    float det = determinant(dp);
    // dh = transpose(dp) * slope: slope = inverse(transpose(dp)) * dh.
    vec2 slope = abs(det) > 1e-12 ? inverse(transpose(dp)) * dh : vec2(0.0);
    float span = 1.0;
    float hx = slope.x;
    float hz = slope.y;
    float track = 0.0;
#else
    // The normal of the height field, from its slope over one texel towards +u and +v (three
    // lookups with the state itself). The floor's uv u runs along its +x, v along its -z (the
    // plane primitive's layout); the state texture is that uv turned by half a turn.
    vec2 t = _DisplaceTex_TexelSize.xy;
    vec4 state = texture(_DisplaceTex, vec2(1.0) - v_uv);
    float hx = (heightAt(v_uv + vec2(t.x, 0.0)) - state.r) * _SnowMaxHeight;
    float hz = (state.r - heightAt(v_uv + vec2(0.0, t.y))) * _SnowMaxHeight;
    // World metres per unit of uv, from how both change across the pixel (the floor's uv is
    // spread evenly over its x and z).
    float metresPerUv = (length(dFdx(v_worldPos.xz)) + length(dFdy(v_worldPos.xz))) /
                        max(length(dFdx(v_uv)) + length(dFdy(v_uv)), 1e-9);
    float span = t.x * metresPerUv;
    float track = clamp(texture(_Splat, v_uv).r, 0.0, 1.0);
#endif
    vec3 n = normalize(vec3(-hx / span, 1.0, -hz / span));
    // Floors are flat and level in our scenes; a turned floor would turn n with v_up.
    if (v_up.y < 0.999) n = normalize(n + (v_up - vec3(0.0, 1.0, 0.0)));

    vec3 albedo = mix(_BottomColor.rgb, _TopColor.rgb, state.g);
    albedo = mix(albedo, _TrackColor.rgb, track * 0.55);
    // The road under the snow: packed, a little greyer.
    albedo = mix(albedo, _TrackColor.rgb, v_road * 0.22);
    // Packed snow at the bottom of a deep rut is a little darker still.
    albedo *= mix(0.86, 1.0, smoothstep(0.0, 0.35, state.r));

    // Snow is bright: keep the lit side below white so its slopes and ruts still show.
    // The headlights light the snow as they light the road.
    vec3 lit = albedo * (sceneLight(n, v_worldPos) * 0.88 + spotLight(n, v_worldPos));
    vec3 view = normalize(_CameraPos.xyz - v_worldPos);
    vec3 sun = _WorldDirectionalLightPos.xyz;
    float sheen = pow(max(dot(n, normalize(view + sun)), 0.0), 32.0);
    lit += _LightColor.rgb * sheen * 0.12;
    // Glints: tiny cells that catch the sun for one way of looking at them only.
    vec3 cell = floor(v_worldPos * 28.0);
    float g = hash(cell);
    float facing = hash(cell + floor(view * 6.0));
    float glint = step(0.99, g) * step(0.6, facing) * max(dot(n, sun), 0.0) * (1.0 - track);
    lit += vec3(glint * 0.9 * _Sparkle);
    fragColor = vec4(applyFog(lit, v_worldPos), 1.0);
}
