uniform vec4 _Color;
#include "shaders/include/good.glsl"
#include "shaders/include/helpers.glsl"
out vec4 fragColor;
void main() { fragColor = brighten(halve(_Color)); }
