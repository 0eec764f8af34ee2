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
// 40-byte records, five vec2 each (a vec2 array has no padding; a struct with vec4 members
// would be padded to 48 bytes).
layout(std430, binding = 4) readonly buffer effectorBuffer { vec2 effectorData[]; };

struct Effector {
    vec3 position;
    float radius;
    vec3 direction;
    float force;
    float attraction;
    int kind;  // 0 directional, 1 spherical, 2 tornado
};
const int effectorPairs = 5;
int effectorCount() { return effectorData.length() / effectorPairs; }
// Position and radius alone: enough to tell whether the effector can reach a point.
vec4 effectorPlace(int i) {
    int b = i * effectorPairs;
    return vec4(effectorData[b], effectorData[b + 1]);
}
Effector effectorAt(int i) {
    int b = i * effectorPairs;
    vec2 p0 = effectorData[b], p1 = effectorData[b + 1], d0 = effectorData[b + 2], d1 = effectorData[b + 3];
    vec2 rest = effectorData[b + 4];
    Effector e;
    e.position = vec3(p0, p1.x);
    e.radius = p1.y;
    e.direction = vec3(d0, d1.x);
    e.force = d1.y;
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
