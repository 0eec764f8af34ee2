/*
 * Builds clip planes from a matrix and tests world boxes against them, one corner per plane. Local
 * boxes go through transformBounds first.
 */
#include "shared/render/Frustum.h"
#include <cmath>

namespace tarla {
Frustum Frustum::fromViewProjection(const mat4& m) {
    // Matrices are indexed column first, so a row is gathered across the columns; the point's dot
    // product with it is one clip coordinate.
    auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    f.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (vec4& p : f.planes) {
        float len = glm::length(vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const vec4& p : planes) {
        // The corner furthest along the plane's normal.
        const vec3 far(p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                       p.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

Bounds transformBounds(const Bounds& local, const mat4& m) {
    const vec3 centre = vec3(m * vec4(local.center(), 1.0f));
    const vec3 half = local.size() * 0.5f;
    vec3 extent(0.0f);
    // Absolute values keep the extents from cancelling: a unit half-size box turned 45 degrees
    // about z reaches 0.71 + 0.71 = 1.41 along x.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(vec3(m[axis])) * half[axis];
    return Bounds{centre - extent, centre + extent};
}
}  // namespace tarla
