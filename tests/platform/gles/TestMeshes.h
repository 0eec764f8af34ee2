#pragma once
#include "shared/render/Mesh.h"
#include "shared/render/View.h"

namespace tarla::test {
// A rectangle in the xy plane at depth z, uv 0..1 over it.
inline Mesh rectMesh(vec2 min, vec2 max, float z = 0.0f) {
    Mesh m;
    m.name = "rect";
    const vec3 p[] = {{min.x, min.y, z}, {max.x, min.y, z}, {max.x, max.y, z}, {min.x, max.y, z}};
    const vec2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
    m.setVertices(p);
    m.setUVs(uv);
    m.setTriangles(idx);
    return m;
}

// x and y from 0 to 1 cover the target; z from 1 (near) to -1 (far).
inline View unitView() {
    View v;
    v.projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    return v;
}
}  // namespace tarla::test
