#pragma once
#include "shared/Math.h"

namespace tarla {
enum class ColliderShape : unsigned char { Box, Sphere, Capsule, Mesh };

// The axis a capsule lies along, in its object's space.
enum class CapsuleDirection : int { X, Y, Z };

// The shape of a collider in its object's space (before the object's scale). The world compares
// it each step to see whether a collider was changed by code.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    vec3 center{0.0f};
    vec3 size{1.0f};        // box: full extents
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    CapsuleDirection direction = CapsuleDirection::Y;

    bool operator==(const ColliderGeometry&) const = default;
};
}  // namespace tarla
