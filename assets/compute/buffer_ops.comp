// Small kernels over a buffer of vec4: Fill sets every element to `value`, ScaleAdd does
// element * scale + value. `count` is the number of elements.
layout(local_size_x = 32) in;
layout(std430, binding = 0) buffer elements { vec4 data[]; };
uniform int count;
uniform vec4 value;
uniform float scale;
void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= count) return;
#if defined(KERNEL_Fill)
    data[i] = value;
#else
    data[i] = data[i] * scale + value;
#endif
}
