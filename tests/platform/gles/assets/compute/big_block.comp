// A 32 KiB uniform block: twice what every GLES 3.1 GPU holds.
layout(local_size_x = 32) in;
layout(std140) uniform rows { vec4 row[2048]; };
layout(std430, binding = 0) buffer result { vec4 out_[]; };
void main() { out_[gl_GlobalInvocationID.x] = row[gl_GlobalInvocationID.x]; }
