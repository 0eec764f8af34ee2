// What the replacement draws: its pass's MARK, plus the object's _Color scaled by _UseObjectColor.
uniform vec4 _Color;
uniform float _UseObjectColor;
out vec4 fragColor;
void main() { fragColor = MARK + _Color * _UseObjectColor; }
