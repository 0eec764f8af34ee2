#pragma once
#include <cstdint>
#include <vector>
#include "shared/Math.h"

namespace tarla::testing {
// A flat square grid of n × n vertices over [0, size] in x and z at height 0, two triangles per
// cell, UVs running 0..1 with x and z.
struct GroundGrid {
    GroundGrid(int n, float size);
    int index(int ix, int iz) const { return iz * n + ix; }
    // Sets the height of the vertices in [x0, x1] × [z0, z1] (grid indices, inclusive).
    void raise(int x0, int z0, int x1, int z1, float height);

    int n;
    float size;
    std::vector<vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<vec2> uvs;
};
}  // namespace tarla::testing
