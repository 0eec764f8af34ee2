// Kernel 0: moves each snow-collider vertex up by the snow under it. Records are packed
// (20-byte input: position xyz, texcoord uv; 12-byte output: position xyz), so the buffers are
// flat float arrays. Heights are shares of _SnowMaxHeight in the state texture's red channel,
// which is the collider's uv turned by half a turn (as the snow surface shader samples it).
// A dispatch may cover only the vertices from _FirstVertex on (where the snow changed).
layout(local_size_x = 32) in;
layout(std430, binding = 0) readonly buffer vertexBuffer { float inputs[]; };
layout(std430, binding = 1) buffer vertexBufferOut { float outputs[]; };
uniform sampler2D _SnowHeightTex;
uniform float _SnowMaxHeight;
uniform int _FirstVertex;
void main() {
    uint i = gl_GlobalInvocationID.x + uint(_FirstVertex);
    uint count = uint(outputs.length()) / 3u;
    if (i >= count) return;
    uint a = i * 5u;
    vec3 position = vec3(inputs[a], inputs[a + 1u], inputs[a + 2u]);
    vec2 uv = vec2(inputs[a + 3u], inputs[a + 4u]);
    float h = textureLod(_SnowHeightTex, vec2(1.0) - uv, 0.0).r * _SnowMaxHeight;
    uint b = i * 3u;
    outputs[b] = position.x;
    outputs[b + 1u] = position.y + h;
    outputs[b + 2u] = position.z;
}
