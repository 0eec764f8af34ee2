/*
 * Stores only local values and works out world ones by recursing through the parents at each call.
 * Nothing is cached, so a change to a parent shows at once, at a cost that grows with depth.
 */
#include "shared/Transform.h"
#include "shared/SceneObject.h"

namespace tarla {
Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// A point is scaled, then rotated, then moved: with scale 2, no rotation and position (1,0,0), the
// point (1,0,0) goes to (3,0,0).
mat4 Transform::localMatrix() const {
    mat4 m = glm::translate(mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

mat4 Transform::toWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->toWorldMatrix() * localMatrix() : localMatrix();
}

// Needs nonzero scales along the chain, as a zero leaves the matrix without an inverse;
// setPosition() under a parent depends on this too.
mat4 Transform::toLocalMatrix() const { return glm::inverse(toWorldMatrix()); }

vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->toWorldPoint(localPosition) : localPosition;
}

void Transform::setPosition(vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->toLocalPoint(world) : world;
}

quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent is undone on the left: 90 degrees of
    // world yaw under a parent at 30 gives 60. Normalizing keeps rounding from building up.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

vec3 Transform::eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
void Transform::setEulerAngles(vec3 degrees) { setRotation(quatFromEulerDegrees(degrees)); }
vec3 Transform::localEulerAngles() const { return eulerDegreesFromQuat(localRotation); }
void Transform::setLocalEulerAngles(vec3 degrees) { localRotation = quatFromEulerDegrees(degrees); }

vec3 Transform::forward() const { return rotation() * vec3(0, 0, 1); }
vec3 Transform::up() const { return rotation() * vec3(0, 1, 0); }
vec3 Transform::right() const { return rotation() * vec3(1, 0, 0); }

vec3 Transform::worldScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis: (2,1,1) over (3,1,1) gives (6,1,1).
    return p ? p->worldScale() * localScale : localScale;
}

vec3 Transform::toWorldPoint(vec3 local) const { return vec3(toWorldMatrix() * vec4(local, 1.0f)); }
vec3 Transform::toLocalPoint(vec3 world) const { return vec3(toLocalMatrix() * vec4(world, 1.0f)); }
// Directions use rotation alone, so position and scale do not affect them and length is kept.
vec3 Transform::toWorldDirection(vec3 local) const { return rotation() * local; }
vec3 Transform::toLocalDirection(vec3 world) const { return glm::inverse(rotation()) * world; }

// Multiplying on the right turns about the object's own axes.
void Transform::rotateLocal(vec3 eulerDegrees) { localRotation = glm::normalize(localRotation * quatFromEulerDegrees(eulerDegrees)); }
void Transform::moveBy(vec3 delta) { setPosition(position() + delta); }
}  // namespace tarla
