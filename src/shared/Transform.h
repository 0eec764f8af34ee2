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
    vec3 lossyScale() const;

    mat4 localMatrix() const;
    mat4 localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;

    vec3 TransformPoint(vec3 local) const;
    vec3 InverseTransformPoint(vec3 world) const;
    vec3 TransformDirection(vec3 local) const;
    vec3 InverseTransformDirection(vec3 world) const;

    void Rotate(vec3 eulerDegrees);  // about local axes
    void Translate(vec3 delta);      // in world space

    Transform* parent() const;
    SceneObject& sceneObject() const { return owner_; }

private:
    SceneObject& owner_;
};
}  // namespace tarla
