#pragma once
#include "shared/Math.h"

namespace tarla {
class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// computed through the parent chain when asked.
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
    mat4 toWorldMatrix() const;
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
    SceneObject& owner_;
};
}  // namespace tarla
