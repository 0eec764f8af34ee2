/*
 * A sphere-shaped collider whose public fields can be edited directly; geometry() turns them into
 * the common form the world compares.
 */
#pragma once
#include "shared/physics/Collider.h"

namespace tarla {
class SphereCollider : public Collider {
public:
    vec3 center{0.0f};
    float radius = 0.5f;

    static void describe(Describe<SphereCollider>& d) {
        describeCollider(d);
        d.field("center", &SphereCollider::center);
        d.field("radius", &SphereCollider::radius).range(0, 1000);
    }
    ColliderGeometry geometry() const override;
};
}  // namespace tarla
