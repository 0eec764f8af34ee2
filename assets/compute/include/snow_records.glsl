// The particle system's buffers as the kernels read them, and the reading of the records
// whose GLSL form is not their byte form.
#include "shaders/include/snow_particle.glsl"
layout(std430, binding = 0) buffer particleBuffer { Particle particles[]; };
// A kind with no colliders has nothing bound: the renderer binds an empty buffer, whose
// length() is 0 records, so the loops over it run no times.
layout(std430, binding = 1) readonly buffer sphereColliderBuffer { vec4 spheres[]; };
struct BoxRecord { vec4 position; mat4 worldToObject; mat4 objectToWorld; };
layout(std430, binding = 2) readonly buffer boxColliderBuffer { BoxRecord boxes[]; };
struct CapsuleRecord { vec4 position_rad; vec4 rotation_height; };
layout(std430, binding = 3) readonly buffer capsuleColliderBuffer { CapsuleRecord capsules[]; };
// 40-byte records, ten floats each: a struct with vec4 members would be padded to 48 bytes.
layout(std430, binding = 4) readonly buffer effectorBuffer { float effectorData[]; };

struct Effector {
    vec3 position;
    float radius;
    vec3 direction;
    float force;
    float attraction;
    int kind;  // 0 directional, 1 spherical, 2 tornado
};
const int effectorFloats = 10;
int effectorCount() { return effectorData.length() / effectorFloats; }
Effector effectorAt(int i) {
    int b = i * effectorFloats;
    Effector e;
    e.position = vec3(effectorData[b], effectorData[b + 1], effectorData[b + 2]);
    e.radius = effectorData[b + 3];
    e.direction = vec3(effectorData[b + 4], effectorData[b + 5], effectorData[b + 6]);
    e.force = effectorData[b + 7];
    e.attraction = effectorData[b + 8];
    e.kind = floatBitsToInt(effectorData[b + 9]);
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
