/*
 * Defines the capsule shape and its editable fields, listing those shared by all colliders before
 * its own.
 */
#pragma once
#include "shared/physics/Collider.h"

namespace tarla {
// A capsule along `direction`: `height` from end to end, caps included.
class CapsuleCollider : public Collider {
public:
    vec3 center{0.0f};
    float radius = 0.5f;
    // Includes both caps, so the defaults leave a straight part of 2 - 2 * 0.5 = 1 between them.
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    static void describe(Describe<CapsuleCollider>& d) {
        describeCollider(d);
        d.field("center", &CapsuleCollider::center);
        d.field("radius", &CapsuleCollider::radius).range(0, 1000);
        d.field("height", &CapsuleCollider::height).range(0, 1000);
        d.field("direction", &CapsuleCollider::direction, {"X", "Y", "Z"});
    }
    ColliderGeometry geometry() const override;
};
}  // namespace tarla
