// Two kernels in one file: Fill writes each element from the program's values, Accumulate adds one.
layout(local_size_x = 32) in;
layout(std430, binding = 0) buffer values { vec4 data[]; };
uniform float scale;
uniform int count;
uniform vec4 offset;

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= count) return;
#if defined(KERNEL_Fill)
    data[i] = vec4(float(i), float(i) * scale, offset.x, offset.y + float(KERNEL_INDEX));
#elif defined(KERNEL_Accumulate)
    data[i] += vec4(1.0, 1.0, 1.0, float(KERNEL_INDEX));
#endif
}
