// The particle system's buffers as the kernels read them, and the reading of the records
// whose GLSL form is not their byte form.
#include "shaders/include/snow_particle.glsl"
layout(std430, binding = 0) buffer particleBuffer { Particle particles[]; };
// Colliders and effectors sit in uniform blocks, each read straight from the buffer bound under
// its name, with the number of its records in use last (0 when a kind has nothing bound: the
// block then reads as zeros, so the loops over it run no times). A software rasterizer reads a
// uniform once for a whole group of lanes where it reads a storage buffer lane by lane, and
// every flake reads the same records.
// Records past a block's room are not felt (the particle system says so at set-up).
// The record blocks, written from the kinds' descriptions in src/particles/ParticleRecords.h.
const int maxSphereColliders = 64;
layout(std140) uniform sphereColliderBuffer { vec4 spheres[maxSphereColliders]; int sphereColliderBufferCount; };
layout(std140) uniform sphereColliderPreviousBuffer { vec4 spheresBefore[maxSphereColliders]; int sphereColliderPreviousBufferCount; };
const int maxBoxColliders = 32;
struct BoxRecord { vec4 position; mat4 worldToObject; mat4 objectToWorld; };
layout(std140) uniform boxColliderBuffer { BoxRecord boxes[maxBoxColliders]; int boxColliderBufferCount; };
layout(std140) uniform boxColliderPreviousBuffer { BoxRecord boxesBefore[maxBoxColliders]; int boxColliderPreviousBufferCount; };
const int maxCapsuleColliders = 32;
struct CapsuleRecord { vec4 position_rad; vec4 rotation_height; };
layout(std140) uniform capsuleColliderBuffer { CapsuleRecord capsules[maxCapsuleColliders]; int capsuleColliderBufferCount; };
layout(std140) uniform capsuleColliderPreviousBuffer { CapsuleRecord capsulesBefore[maxCapsuleColliders]; int capsuleColliderPreviousBufferCount; };
const int maxEffectors = 16;
layout(std140) uniform effectorBuffer { vec4 effectorRows[maxEffectors * 40 / 16]; int effectorBufferCount; };
// End of the record blocks. Record i of the previous blocks is the same collider as record i
// of the blocks, one refresh older; an effector's 40 bytes are ten floats of the rows.
int sphereRecords() { return clamp(sphereColliderBufferCount, 0, maxSphereColliders); }
int boxRecords() { return clamp(boxColliderBufferCount, 0, maxBoxColliders); }
int capsuleRecords() { return clamp(capsuleColliderBufferCount, 0, maxCapsuleColliders); }

struct Effector {
    vec3 position;
    float radius;
    vec3 direction;
    float force;
    float attraction;
    int kind;  // 0 directional, 1 spherical, 2 tornado
};
int effectorCount() { return clamp(effectorBufferCount, 0, maxEffectors); }
// Float k of the records, read alone: record i's floats are 10 * i to 10 * i + 9. (A choice
// between two rows by the record's parity would read both.)
float effectorFloat(int k) { return effectorRows[k >> 2][k & 3]; }
// Position and radius alone: enough to tell whether the effector can reach a point.
vec4 effectorPlace(int i) {
    int b = i * 10;
    return vec4(effectorFloat(b), effectorFloat(b + 1), effectorFloat(b + 2), effectorFloat(b + 3));
}
vec4 effectorDirectionForce(int i) {
    int b = i * 10 + 4;
    return vec4(effectorFloat(b), effectorFloat(b + 1), effectorFloat(b + 2), effectorFloat(b + 3));
}
// The attraction, and the kind as the integer's bits.
vec2 effectorRest(int i) { return vec2(effectorFloat(i * 10 + 8), effectorFloat(i * 10 + 9)); }
Effector effectorAt(int i) {
    vec4 place = effectorPlace(i), df = effectorDirectionForce(i);
    vec2 rest = effectorRest(i);
    Effector e;
    e.position = place.xyz;
    e.radius = place.w;
    e.direction = df.xyz;
    e.force = df.w;
    e.attraction = rest.x;
    e.kind = floatBitsToInt(rest.y);
    return e;
}

// The capsule's rotation with w rebuilt from x, y, z: the record's quaternion has w >= 0.
vec4 capsuleRotation(CapsuleRecord c) {
    vec3 v = c.rotation_height.xyz;
    return vec4(v, sqrt(max(0.0, 1.0 - dot(v, v))));
}
// Its axis: the local y axis turned by that rotation.
vec3 capsuleAxis(CapsuleRecord c) {
    vec4 q = capsuleRotation(c);
    vec3 up = vec3(0.0, 1.0, 0.0);
    return up + 2.0 * cross(q.xyz, cross(q.xyz, up) + q.w * up);
}
