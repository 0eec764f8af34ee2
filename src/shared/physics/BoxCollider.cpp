/*
 * Hands the box's centre and full extents on unchanged, tagged as a box.
 */
#include "shared/physics/BoxCollider.h"

namespace tarla {
ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.size = size;
    return g;
}
}  // namespace tarla
