// 256 threads a group: more than the 128 that every GLES 3.1 GPU runs.
layout(local_size_x = 256) in;
layout(std430, binding = 0) buffer result { vec4 out_[]; };
void main() { out_[gl_GlobalInvocationID.x] = vec4(1.0); }
