#pragma once
#include <span>
#include "shared/Math.h"
#include "shared/render/Mesh.h"

// Meshes made by code: positions, normals, texture coordinates and triangle indices, counter-
// clockwise seen from outside, centred on the origin unless said otherwise.
namespace tarla::Primitives {
Mesh box(vec3 size);
// A flat grid in the xz plane facing +y, `segments` quads along x and z, uv 0..1.
Mesh plane(vec2 size, ivec2 segments);
// Along y, from -height/2 to height/2, with caps.
Mesh cylinder(float radius, float height, int segments);
Mesh sphere(float radius, int segments, int rings);
// Along y; `height` is the whole length including both half-sphere ends.
Mesh capsule(float radius, float height, int segments, int rings);
// A height field of columns x rows samples (row-major, x fastest) over `size` in x and z,
// heights scaled by size.y, starting at the origin corner; uv 0..1 over the grid.
Mesh terrain(std::span<const float> heights, int columns, int rows, vec3 size);
}  // namespace tarla::Primitives
