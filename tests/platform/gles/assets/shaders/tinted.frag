// The source of a blit, tinted and offset; also reads a second texture when asked.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _Other;
uniform vec4 _Tint;
uniform vec4 _Offset;
uniform float _OtherWeight;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Tint + _Offset + texture(_Other, v_uv) * _OtherWeight; }
