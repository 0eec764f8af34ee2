layout(local_size_x = 32) in;
layout(std430, binding = 0) buffer values { float data[]; };
void main() {
    data[gl_GlobalInvocationID.x] = notDeclared;
}
