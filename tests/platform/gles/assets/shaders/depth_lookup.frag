// r: the depth comparison with _Reference at this uv; g: the same texture through a plain sampler.
uniform highp sampler2DShadow _Depth;
uniform sampler2D _Plain;
uniform float _Reference;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_Depth, vec3(v_uv, _Reference)), texture(_Plain, v_uv).r, 0.0, 1.0); }
