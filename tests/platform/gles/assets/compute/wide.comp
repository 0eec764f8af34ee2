layout(local_size_x = 64) in;
layout(std430, binding = 0) buffer values { float data[]; };
void main() { data[gl_GlobalInvocationID.x] = 1.0; }
