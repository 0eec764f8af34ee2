// A tyre's depth, as depth.frag, marked in alpha: the snow under a tyre gives by a share of its
// thickness on each pass (receive.frag) rather than down to what presses. The mark is far below
// 0, so that flakes landing on the same texel in the same frame (they add 1 each) leave it.
in float v_depth;
out vec4 fragColor;
void main() { fragColor = vec4(clamp(v_depth, 0.0, 1.0), 0.0, 0.0, -8.0); }
