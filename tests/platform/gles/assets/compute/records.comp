layout(local_size_x = 32) in;
#include "compute/records.glsl"
layout(std430, binding = 0) readonly buffer recordsIn { Record inputs[]; };
layout(std430, binding = 1) writeonly buffer recordsOut { Record outputs[]; };

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(inputs.length())) return;
    Record r = inputs[i];
    r.position += vec4(1.0);
    r.velocity *= 2.0;
    r.life -= 0.5;
    r.cell += ivec2(1, -1);
    r.uv = r.uv.yx;
    r.flags |= 0x80000000u;
    r.weight = float(r.id);
    r.id = -r.id;
    r.spare = 7.0;
    outputs[i] = r;
}
