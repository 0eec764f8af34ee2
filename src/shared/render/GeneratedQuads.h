#pragma once
#include <cstdint>
#include "shared/Math.h"

namespace tarla {
// One corner of a quad that a compute pass writes for Draw::generatedQuads (16 bytes, one
// store): its world position and a word that the pass and the drawing shader agree on. The shaders take the corner's place in its
// quad (x, y in -1..1) from gl_VertexID: the corners of quad q are vertices 4q to 4q + 3, in
// strip order (-1, -1), (1, -1), (-1, 1), (1, 1).
struct QuadCorner {
    vec3 position;
    uint32_t data;
};
static_assert(sizeof(QuadCorner) == 16);

// The arguments of an indexed indirect draw as the GPU reads them (20 bytes). The pass that
// writes the quads adds 6 to `indexCount` for each quad it writes; a pass that starts a new
// set of quads sets it back to 0.
struct QuadDrawArgs {
    uint32_t indexCount = 0;
    uint32_t instanceCount = 1;
    uint32_t firstIndex = 0;
    int32_t baseVertex = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(QuadDrawArgs) == 20);
}  // namespace tarla
