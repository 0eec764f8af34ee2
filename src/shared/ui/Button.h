#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/PointerEvent.h"

namespace tarla {
// A UI button: a press released over the button calls its bound operations in order.
class Button : public Component {
public:
    std::vector<OperationCall> onClick;
    bool interactable = true;
    bool pressed = false;  // for the pressed look

    void pointerDown(const PointerEvent&) { pressed = interactable; }
    void pointerUp(const PointerEvent& e) {
        const bool click = pressed && e.overPressedElement && interactable;
        pressed = false;
        if (!click) return;
        for (const OperationCall& call : onClick) call.invoke();
    }

    static void describe(Describe<Button>& d) {
        d.field("onClick", &Button::onClick);
        d.field("interactable", &Button::interactable);
    }
};
}  // namespace tarla
