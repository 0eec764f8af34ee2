#include "shared/Transform.h"
#include <cstring>
#include "shared/SceneObject.h"

namespace tarla {
Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

mat4 Transform::localMatrix() const {
    mat4 m = glm::translate(mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

namespace {
// Stamps are unique over the whole run, so a transform that gets a new parent (or a parent
// made at a freed one's address) never sees an old stamp again.
std::uint64_t lastWorldVersion = 0;
}  // namespace

const mat4& Transform::world() const {
    const Transform* p = parent();
    const mat4* parentWorld = p ? &p->world() : nullptr;
    const std::uint64_t parentVersion = p ? p->cache_.version : 0;
    WorldCache& c = cache_;
    // Compared as bytes, the cheapest test there is: a value written again with the same bits
    // is no change.
    auto same = [](const auto& kept, const auto& now) { return std::memcmp(&kept, &now, sizeof now) == 0; };
    if (c.version != 0 && c.parent == p && c.parentVersion == parentVersion && same(c.position, localPosition) &&
        same(c.rotation, localRotation) && same(c.scale, localScale))
        return c.world;
    c.world = parentWorld ? *parentWorld * localMatrix() : localMatrix();
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = p;
    c.parentVersion = parentVersion;
    c.version = ++lastWorldVersion;
    return c.world;
}

std::uint64_t Transform::worldVersion() const {
    world();
    return cache_.version;
}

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
    return p ? p->worldScale() * localScale : localScale;
}

vec3 Transform::toWorldPoint(vec3 local) const { return vec3(world() * vec4(local, 1.0f)); }
vec3 Transform::toLocalPoint(vec3 world) const { return vec3(toLocalMatrix() * vec4(world, 1.0f)); }
vec3 Transform::toWorldDirection(vec3 local) const { return rotation() * local; }
vec3 Transform::toLocalDirection(vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::rotateLocal(vec3 eulerDegrees) { localRotation = glm::normalize(localRotation * quatFromEulerDegrees(eulerDegrees)); }
void Transform::moveBy(vec3 delta) { setPosition(position() + delta); }
}  // namespace tarla
