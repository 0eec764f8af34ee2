// The new snow state from the previous one and this frame's impact image (see TerrainCamera.h
// for the channels). Heights are shares of _SnowMaxHeight, never above 1.
in vec2 v_uv;
uniform sampler2D _MainTex;      // previous state
uniform sampler2D _SnowState;    // impact image
uniform sampler2D _FloorHeight;  // floor depth
uniform vec4 _MainTex_TexelSize;
uniform float _SnowMaxHeight;
uniform float _SnowFarPlane;
uniform float _HeightImpactStrength;
uniform float _ColorImpactStrength;
uniform float _SnowSmoothMultiplier;
out vec4 fragColor;

// Snow slumps only where it stands steeper than this (height share per texel): ruts keep
// their shape, their sharp rims round off.
const float slumpSlope = 0.01;
// Fresh snow gives under a tyre by this share of the snow's thickness on each pass of a tyre
// over it (a quarter: 7.5 cm of the winter levels' 30 cm), down to the floor at most. A pass is
// the run of frames in which a tyre covers the texel; the state's blue channel holds, during
// it, the height the pass takes the snow to (plus 1), and 0 once no tyre covers it. So the snow
// under a standing car sinks once, and a rear tyre in a front tyre's rut sinks again.
const float tyreSink = 0.25;

void main() {
    // One texel per output texel, read as it is (no filtering: all three textures have the
    // target's size).
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = ivec2(_MainTex_TexelSize.zw) - 1;
    vec4 previous = texelFetch(_MainTex, at, 0);
    float h = previous.r;
    float colour = previous.g;

    float around = 0.25 * (texelFetch(_MainTex, min(at + ivec2(1, 0), last), 0).r +
                           texelFetch(_MainTex, max(at - ivec2(1, 0), ivec2(0)), 0).r +
                           texelFetch(_MainTex, min(at + ivec2(0, 1), last), 0).r +
                           texelFetch(_MainTex, max(at - ivec2(0, 1), ivec2(0)), 0).r);
    float d = around - h;
    float k = clamp(_SnowSmoothMultiplier * 0.1, 0.0, 1.0);
    h += sign(d) * max(abs(d) - slumpSlope, 0.0) * k;

    vec4 impact = texelFetch(_SnowState, at, 0);
    h += impact.g * _HeightImpactStrength / max(_SnowMaxHeight, 0.0001);
    colour = mix(colour, 1.0, clamp(impact.b * _ColorImpactStrength, 0.0, 1.0));

    float pass = 0.0;
    if (impact.r > 0.0) {
        // Both depths count from the camera under the floor: their difference is how far above
        // the floor the object reaches.
        float floorDepth = texelFetch(_FloorHeight, at, 0).r;
        float above = (floorDepth - impact.r) * _SnowFarPlane;
        float reach = max(above, 0.0) / max(_SnowMaxHeight, 0.0001);
        if (impact.a < 0.5) {
            float bottom = previous.b > 0.0 ? previous.b - 1.0 : max(h - tyreSink, 0.0);
            h = min(h, max(reach, bottom));
            pass = bottom + 1.0;
        } else {
            h = min(h, reach);
        }
    }
    fragColor = vec4(clamp(h, 0.0, 1.0), clamp(colour, 0.0, 1.0), pass, 1.0);
}
