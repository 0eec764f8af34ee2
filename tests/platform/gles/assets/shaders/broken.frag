// A fragment shader with a mistake on line 5.
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = _Color * undefinedThing;
}
