#pragma once
#include "shared/Math.h"

namespace tarla {
// A corner of a screen-space quad: position in GUI pixels (origin top-left, y down), texture
// coordinate, colour. Quads are four corners: top-left, top-right, bottom-right, bottom-left.
struct UiVertex {
    vec2 position;
    vec2 uv;
    vec4 color;
};
}  // namespace tarla
