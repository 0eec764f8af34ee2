in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Tilling;
uniform float _Min;
uniform float _Max;
out vec4 fragColor;
void main() {
    float v = texture(_MainTex, v_uv * _Tilling).r;
    // Snow state: height share in red, fresh-snow colour mix in green.
    fragColor = vec4(mix(_Min, _Max, v), 0.0, 0.0, 1.0);
}
