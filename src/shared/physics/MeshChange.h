#pragma once
#include "shared/Math.h"

namespace tarla {
// What changed in a mesh collider's mesh.
struct MeshChange {
    // False: only vertex positions moved (same vertex count, same triangles); the world can refit.
    bool topology = true;
    // The mesh-local box around the old and new positions of the moved vertices.
    vec3 movedMin{0.0f};
    vec3 movedMax{0.0f};
};
}  // namespace tarla
