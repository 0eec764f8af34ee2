/*
 * Builds the vertex, UV and index arrays once in the constructor; raising a patch later edits only
 * heights, so the triangles and UVs stay as they were.
 */
#include "GroundGrid.h"

namespace tarla::testing {
GroundGrid::GroundGrid(int count, float extent) : n(count), size(extent) {
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            // Divides by cells, not vertices, so n must be at least 2: n = 5 and size 16 put ix =
            // 2 at u 0.5, x 8.
            const vec2 uv(float(ix) / float(n - 1), float(iz) / float(n - 1));
            vertices.push_back(vec3(uv.x * size, 0.0f, uv.y * size));
            uvs.push_back(uv);
        }
    for (int iz = 0; iz + 1 < n; ++iz)
        for (int ix = 0; ix + 1 < n; ++ix) {
            const uint32_t a = uint32_t(index(ix, iz)), b = uint32_t(index(ix + 1, iz));
            const uint32_t c = uint32_t(index(ix, iz + 1)), d = uint32_t(index(ix + 1, iz + 1));
            // Both triangles wind the same way, with (second - first) × (third - first) pointing
            // up.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

void GroundGrid::raise(int x0, int z0, int x1, int z1, float height) {
    for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix) vertices[size_t(index(ix, iz))].y = height;
}
}  // namespace tarla::testing
