#pragma once
#include "shared/Math.h"

namespace tarla {
// A press, drag or release of the primary pointer (mouse button or first finger), as delivered
// to the components of the UI element under the pointer. Positions are window pixels with the
// origin at the bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    vec2 position{0.0f};
    vec2 pressPosition{0.0f};
    vec2 delta{0.0f};
    // On Up (and Move): whether the pointer is still over the element that took the press.
    bool overPressedElement = false;
};
}  // namespace tarla
