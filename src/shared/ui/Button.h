#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/PointerEvent.h"

namespace tarla {
// A UI button: a press released over the button calls its bound operations in order.
class Button : public Component {
public:
    std::vector<OperationCall> onPress;
    bool pressable = true;
    bool pressed = false;  // for the pressed look

    void pointerDown(const PointerEvent&) { pressed = pressable; }
    void pointerUp(const PointerEvent& e) {
        const bool click = pressed && e.overPressedElement && pressable;
        pressed = false;
        if (!click) return;
        for (const OperationCall& call : onPress) call.invoke();
    }

    static void describe(Describe<Button>& d) {
        d.field("onPress", &Button::onPress);
        d.field("pressable", &Button::pressable);
    }
};
}  // namespace tarla
