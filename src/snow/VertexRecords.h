#pragma once
#include <cstddef>
#include "shared/Math.h"

namespace tarla {
// The snow collider's GPU records, packed without padding. A vec3 member would be 16-byte
// aligned in a std430 struct, so the kernel reads and writes them as flat float arrays at
// index * 5 and index * 3 (assets/compute/snow_collider.comp).
struct VertexInput {
    vec3 position;  // undeformed, in the mesh's own space
    vec2 texcoord;
};
struct VertexOutput {
    vec3 position;  // deformed, in the mesh's own space
};
static_assert(sizeof(VertexInput) == 20 && offsetof(VertexInput, texcoord) == 12);
static_assert(sizeof(VertexOutput) == 12);
}  // namespace tarla
