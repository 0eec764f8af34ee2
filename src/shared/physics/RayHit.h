#pragma once
#include "shared/Math.h"

namespace tarla {
class Collider;
class Rigidbody;

// What a ray hit: the first collider along it.
struct RayHit {
    vec3 point{0.0f};
    vec3 normal{0.0f};      // of the surface, facing the ray's origin side
    float distance = 0.0f;  // from the ray's origin to point
    Collider* collider = nullptr;
    // Mesh colliders: the triangle hit, where in it (weights of its three corners) and the texture
    // coordinate there, from the mesh's UVs. -1 / zero for other colliders and meshes without UVs.
    int triangle = -1;
    vec3 barycentric{0.0f};
    vec2 textureCoord{0.0f};

    // The rigid body the collider belongs to, if any.
    Rigidbody* ownerBody() const;
};
}  // namespace tarla
