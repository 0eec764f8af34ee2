vec4 halve(vec4 c) { return c * 0.5; }
