// A colour that is never declared: the compiler refuses it.
out vec4 fragColor;
void main() { fragColor = undeclaredColour; }
