in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Time;  // t / 20, t, 2t, 3t
uniform float _FlakeAmount;
uniform float _FlakeOpacity;
uniform float _FlakeFrames;  // frames of snowfall this pass stands for
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}

void main() {
    vec4 old = texture(_MainTex, v_uv);
    vec2 texel = floor(v_uv * _MainTex_TexelSize.zw);
    float frame = floor(_Time.y * 60.0);
    // A texel gets a flake in one of _FlakeFrames frames as often as in each of them.
    float chance = 1.0 - pow(1.0 - clamp(_FlakeAmount, 0.0, 1.0), max(_FlakeFrames, 1.0));
    float flake = step(hash(vec3(texel, frame)), chance);
    fragColor = vec4(old.r * (1.0 - flake * _FlakeOpacity), old.gba);
}
