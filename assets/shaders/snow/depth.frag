// Red: depth, 1 at the camera and 0 at the far plane. Green and blue (the flakes' channels) stay 0.
in float v_depth;
out vec4 fragColor;
void main() { fragColor = vec4(clamp(v_depth, 0.0, 1.0), 0.0, 0.0, 1.0); }
