#pragma once
#include "shared/Math.h"

namespace tarla {
// A press, drag or release of one pointer (the mouse button or a finger), as delivered to the
// components of the UI element that pointer pressed. Positions are window pixels with the
// origin at the bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    vec2 position{0.0f};
    vec2 pressPosition{0.0f};
    vec2 delta{0.0f};
    // On Up (and Move): whether the pointer is still over the element that took the press.
    bool overPressedElement = false;
    // Which pointer: 0 is the mouse, fingers are 1 and up; a finger keeps its id from its press
    // to its release, so two fingers on two controls are told apart.
    int id = 0;
};
}  // namespace tarla
