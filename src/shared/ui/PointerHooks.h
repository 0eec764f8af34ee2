#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "shared/Component.h"
#include "shared/PointerEvent.h"

namespace tarla {
// Hands the pointer events of its UI element to listeners that code attaches at run time.
class PointerHooks : public Component {
public:
    enum class Phase { Down, Drag, Up };
    struct Entry {
        Phase phase = Phase::Down;
        std::vector<std::function<void(const PointerEvent&)>> listeners;
    };
    // Made by whoever first needs it.
    std::unique_ptr<std::vector<Entry>> entries;

    void pointerDown(const PointerEvent& e) { fire(Phase::Down, e); }
    void pointerDrag(const PointerEvent& e) { fire(Phase::Drag, e); }
    void pointerUp(const PointerEvent& e) { fire(Phase::Up, e); }

private:
    void fire(Phase type, const PointerEvent& e) {
        if (!entries) return;
        for (size_t i = 0; i < entries->size(); ++i)
            if ((*entries)[i].phase == type)
                for (auto& listener : (*entries)[i].listeners) listener(e);
    }
};
}  // namespace tarla
