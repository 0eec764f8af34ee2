// The lit shader for surfaces of one colour: colour times (optionally) vertex colour, lit by the
// sun (in its shadows), ambient light and the headlights, fogged. It looks as Tarla/Lit with no
// texture does, without the texture lookup, which costs the software rasterizer a fifth of a lit
// pixel.
#include "shaders/include/lighting.glsl"
#include "shaders/include/spot_light.glsl"
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
uniform vec4 _Color;
uniform float _VertexColor;  // 0: ignore the mesh's colours, 1: multiply by them
out vec4 fragColor;
void main() {
    vec4 albedo = _Color * mix(vec4(1.0), v_color, _VertexColor);
    vec3 lit = albedo.rgb * (sceneLight(v_normal, v_worldPos) + spotLight(v_normal, v_worldPos));
    fragColor = vec4(applyFog(lit, v_worldPos), albedo.a);
}
