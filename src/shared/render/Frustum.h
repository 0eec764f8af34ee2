#pragma once
#include <array>
#include "shared/Math.h"
#include "shared/render/Mesh.h"

namespace tarla {
// The volume a camera sees, as six planes, for leaving out objects that lie wholly outside it.
struct Frustum {
    std::array<vec4, 6> planes{};  // xyz inwards normal, w offset: inside when dot(n, p) + w >= 0

    // From a GL projection times view matrix (clip space -w..w on every axis).
    static Frustum fromViewProjection(const mat4& viewProjection);
    // False only when the box is certainly outside (boxes near a corner may pass).
    bool intersects(const Bounds& worldBox) const;
};

// The world box around a local box moved by `objectToWorld`.
Bounds transformBounds(const Bounds& local, const mat4& objectToWorld);
}  // namespace tarla
