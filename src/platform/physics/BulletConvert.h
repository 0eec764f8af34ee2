#pragma once
// Between the game's GLM types and Bullet's.
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include "shared/Math.h"

namespace tarla {
inline btVector3 toBt(vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBt(quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform toBt(vec3 position, quat rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline vec3 toVec3(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
inline quat toQuat(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline quat toQuat(const btMatrix3x3& m) {
    btQuaternion q;
    m.getRotation(q);
    return toQuat(q);
}

// A world matrix split into position, rotation and (positive) scale; no shear.
struct Placement {
    vec3 position{0.0f};
    quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 scale{1.0f};
};
inline Placement decompose(const mat4& m) {
    Placement p;
    const vec3 x(m[0]), y(m[1]), z(m[2]);
    p.scale = vec3(glm::length(x), glm::length(y), glm::length(z));
    const vec3 s = glm::max(p.scale, vec3(1e-12f));
    p.rotation = glm::normalize(glm::quat_cast(mat3(x / s.x, y / s.y, z / s.z)));
    p.position = vec3(m[3]);
    return p;
}
// An axis-aligned box in world space.
struct WorldBox {
    btVector3 min, max;
};

inline mat4 rigidMatrix(vec3 position, quat rotation) {
    mat4 m = glm::mat4_cast(rotation);
    m[3] = vec4(position, 1.0f);
    return m;
}
}  // namespace tarla
