#pragma once
#include <cstdint>
#include "shared/Math.h"

namespace tarla {
class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// computed through the parent chain when asked; the world matrix is kept until this transform's
// own values, its parent or the parent's world matrix change.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    vec3 localPosition{0.0f};
    quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale{1.0f};

    vec3 position() const;
    void setPosition(vec3 world);
    quat rotation() const;
    void setRotation(quat world);
    // Euler angles in degrees of the world rotation.
    vec3 eulerAngles() const;
    void setEulerAngles(vec3 degrees);
    vec3 localEulerAngles() const;
    void setLocalEulerAngles(vec3 degrees);

    vec3 forward() const;  // local +z in world space
    vec3 up() const;       // local +y
    vec3 right() const;    // local +x
    vec3 worldScale() const;

    mat4 localMatrix() const;
    mat4 toWorldMatrix() const { return world(); }
    // A stamp that changes whenever the world matrix does (and only then): what follows an
    // object (its collider, say) can skip the work while it stays the same.
    std::uint64_t worldVersion() const;
    mat4 toLocalMatrix() const;

    vec3 toWorldPoint(vec3 local) const;
    vec3 toLocalPoint(vec3 world) const;
    vec3 toWorldDirection(vec3 local) const;
    vec3 toLocalDirection(vec3 world) const;

    void rotateLocal(vec3 eulerDegrees);  // about local axes
    void moveBy(vec3 delta);              // in world space

    Transform* parent() const;
    SceneObject& sceneObject() const { return owner_; }

private:
    const mat4& world() const;

    SceneObject& owner_;
    // What the kept world matrix was made from.
    struct WorldCache {
        vec3 position{0.0f};
        quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;  // 0: nothing kept yet
        mat4 world{1.0f};
    };
    mutable WorldCache cache_;
};
}  // namespace tarla
