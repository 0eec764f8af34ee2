/*
 * Turns scene data into calls to the Primitives builders, first bringing the measures into the
 * ranges those builders assert or divide by. Counts of zero or less select a default for the
 * shape, and terrain gets its heights from noise before it is built.
 */
#include "shared/render/PrimitiveMesh.h"
#include <algorithm>
#include "shared/render/Primitives.h"
#include "shared/render/TerrainNoise.h"

namespace tarla {
Mesh makePrimitive(const PrimitiveParams& p) {
    // A terrain of zero width would have zero sample spacing, which its normals divide by.
    const vec3 size = glm::max(p.size, vec3(1e-4f));
    const float radius = std::max(p.radius, 1e-4f);
    // Bounded as in MeshRenderer's description: the builders loop up to these counts.
    auto around = [&](int fallback) { return p.segments > 0 ? std::clamp(p.segments, 3, maxPrimitiveSegments) : fallback; };
    auto rings = [&](int fallback) { return p.rings > 0 ? std::clamp(p.rings, 2, maxPrimitiveSegments) : fallback; };
    switch (p.shape) {
        case PrimitiveShape::None: return Mesh();
        case PrimitiveShape::Box: return Primitives::box(size);
        case PrimitiveShape::Plane: {
            int n = std::clamp(p.segments > 0 ? p.segments : 1, 1, maxPrimitiveSegments);
            return Primitives::plane(vec2(size.x, size.z), ivec2(n));
        }
        case PrimitiveShape::Cylinder: return Primitives::cylinder(radius, std::max(p.height, 1e-4f), around(24));
        case PrimitiveShape::Sphere: return Primitives::sphere(radius, around(32), rings(16));
        // The length is at least two radii: radius 0.5 with height 0.6 becomes 1.0, a plain
        // sphere.
        case PrimitiveShape::Capsule: return Primitives::capsule(radius, std::max(p.height, 2.0f * radius), around(24), rings(16));
        case PrimitiveShape::Terrain: {
            // Segments count quads, and a row of 64 quads needs 65 samples.
            int samples = std::clamp(p.segments > 0 ? p.segments : 64, 1, maxPrimitiveSegments) + 1;
            std::vector<float> heights = terrainNoise(samples, samples, p.seed, p.hills);
            return Primitives::terrain(heights, samples, samples, size);
        }
    }
    // Reached only by a shape value that no case names.
    return Mesh();
}
}  // namespace tarla
