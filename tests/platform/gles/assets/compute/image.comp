// 8 x 4 threads per group: writes each texel its own coordinate, reads a height from a sampler.
layout(local_size_x = 8, local_size_y = 4) in;
layout(rgba32f, binding = 0) writeonly uniform highp image2D target;
uniform sampler2D heightMap;
uniform float heightScale;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = imageSize(target);
    if (p.x >= size.x || p.y >= size.y) return;
    float h = texture(heightMap, (vec2(p) + 0.5) / vec2(size)).r * heightScale;
    imageStore(target, p, vec4(float(p.x), float(p.y), h, 1.0));
}
