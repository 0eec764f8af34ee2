/*
 * Reports the sphere's current fields as unscaled geometry, built afresh on each call.
 */
#include "shared/physics/SphereCollider.h"

namespace tarla {
ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}
}  // namespace tarla
