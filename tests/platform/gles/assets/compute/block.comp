// Copies a uniform block's rows and the count it holds (in out[0].x) into a storage buffer.
layout(local_size_x = 32) in;
layout(std140) uniform rows { vec4 row[4]; int rowCount; };
layout(std430, binding = 0) buffer result { vec4 out_[]; };
void main() {
    if (gl_GlobalInvocationID.x != 0u) return;
    out_[0] = vec4(float(rowCount), 0.0, 0.0, 0.0);
    for (int i = 0; i < 4; ++i) out_[i + 1] = row[i];
}
