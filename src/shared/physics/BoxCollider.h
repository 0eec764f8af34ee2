#pragma once
#include "shared/physics/Collider.h"

namespace tarla {
// A box of `size` (full extents) centred at `center`, in its object's space.
class BoxCollider : public Collider {
public:
    vec3 center{0.0f};
    vec3 size{1.0f};

    static void describe(Describe<BoxCollider>& d) {
        describeCollider(d);
        d.field("center", &BoxCollider::center);
        d.field("size", &BoxCollider::size).range(0, 10000);
    }
    ColliderGeometry geometry() const override;
};
}  // namespace tarla
