#pragma once
#include <cstdint>
#include "shared/Math.h"
#include "shared/render/Mesh.h"

namespace tarla {
// The meshes a scene can ask for by name instead of a mesh asset.
enum class PrimitiveShape : int { None, Box, Plane, Cylinder, Sphere, Capsule, Terrain };

// More segments or rings than this and a primitive is no longer a small mesh.
inline constexpr int maxPrimitiveSegments = 1024;

// A primitive and its measures, as scene data gives them. Values out of range are brought into
// range (at least 3 segments around a round shape, and so on) rather than refused.
struct PrimitiveParams {
    PrimitiveShape shape = PrimitiveShape::None;
    vec3 size{1.0f};      // box: its size; plane: x and z; terrain: x, the height range and z
    float radius = 0.5f;  // cylinder, sphere, capsule
    float height = 2.0f;  // cylinder, capsule (the whole length)
    int segments = 0;     // plane and terrain: quads along each side; round shapes: around; 0: default
    int rings = 0;        // sphere, capsule; 0: default
    uint32_t seed = 1;    // terrain
    float hills = 4.0f;   // terrain: about how many hills lie across it
};

// Box, cylinder, sphere and capsule are centred on the origin, the plane lies in the xz plane
// through it facing +y, and the terrain starts at the origin corner and runs along +x and +z
// (as Primitives::terrain). An empty mesh for None.
Mesh makePrimitive(const PrimitiveParams& params);
}  // namespace tarla
