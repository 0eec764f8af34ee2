#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "shared/Component.h"
#include "shared/PointerEvent.h"

namespace tarla {
// Hands the pointer events of its UI element to listeners that code attaches at run time.
class PointerEventTrigger : public Component {
public:
    enum class EventType { PointerDown, Drag, PointerUp };
    struct Entry {
        EventType eventID = EventType::PointerDown;
        std::vector<std::function<void(const PointerEvent&)>> callback;
    };
    // Made by whoever first needs it.
    std::unique_ptr<std::vector<Entry>> triggers;

    void pointerDown(const PointerEvent& e) { fire(EventType::PointerDown, e); }
    void pointerDrag(const PointerEvent& e) { fire(EventType::Drag, e); }
    void pointerUp(const PointerEvent& e) { fire(EventType::PointerUp, e); }

private:
    void fire(EventType type, const PointerEvent& e) {
        if (!triggers) return;
        for (size_t i = 0; i < triggers->size(); ++i)
            if ((*triggers)[i].eventID == type)
                for (auto& listener : (*triggers)[i].callback) listener(e);
    }
};
}  // namespace tarla
