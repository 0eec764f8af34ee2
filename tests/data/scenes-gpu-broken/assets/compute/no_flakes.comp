// Kernels that run but read no particle buffer: a system on them would never move a flake.
layout(local_size_x = 32) in;
layout(std430, binding = 0) buffer otherBuffer { vec4 data[]; };
void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i < uint(data.length())) data[i] = vec4(0.0);
}
