// Flakes that stand still: enough for a particle system to bind its buffers to.
layout(local_size_x = 32) in;
struct Particle { vec4 position; vec4 speedLife; vec4 color; vec4 seed; };
layout(std430, binding = 0) buffer particleBuffer { Particle particles[]; };
void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i < uint(particles.length())) particles[i].position.w = 0.0;
}
