#pragma once
#include <vector>
#include "shared/render/Mesh.h"

namespace tarla {
// A level square ring in the xz plane around the origin: from the square of side `inner` (left
// open) out to `inner` + 2 · `reach`, with an up normal and no uv. Its grid lines run `edge`
// apart along the inner square (the snow floor's own vertex spacing, so the edges meet vertex for
// vertex) and further apart outwards, each gap `growth` times the last, up to `widest`.
void buildSnowRing(Mesh& mesh, float inner, float reach, float edge, float growth = 1.3f, float widest = 48.0f);
// The grid lines of one axis of that ring, ascending.
std::vector<float> snowRingLines(float inner, float reach, float edge, float growth, float widest);
}  // namespace tarla
