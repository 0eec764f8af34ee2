#pragma once
#include <array>
#include <vector>
#include "shared/PointerEvent.h"
#include "shared/ui/UiRect.h"

namespace tarla {
class Panel;
class Scene;
class SceneObject;

// Lays out the UI of a scene in window pixels, finds the element under the pointer and hands
// press, drag and release to it. Panels with a higher sortOrder are on top; inside a panel,
// later objects (in file order) are on top of earlier ones.
class UiSystem {
public:
    struct Element {
        SceneObject* object;
        Panel* panel;
        ScreenBox rect;       // window pixels, origin bottom-left
        bool visible;    // shown: active, and every panel above it enabled
        bool target;     // takes the pointer (a raycast image or a component with pointer moments)
    };

    // Recomputes every element for a window of that size. Reuses its storage.
    void layout(Scene& scene, ivec2 windowSize);
    const std::vector<Element>& elements() const { return elements_; }
    const Element* element(const SceneObject& object) const;

    // The topmost visible pointer target under the point, or null.
    const Element* hitTest(vec2 point) const;
    // Delivers this frame's pointer events (lays out first).
    void route(Scene& scene, ivec2 windowSize, const std::vector<PointerEvent>& events);
    // Forget the pressed elements (the scene they were in is gone).
    void reset() {
        pressed_.fill(Press{});
        scene_ = nullptr;
    }

    // The scale from reference pixels to window pixels for a panel in an area of that size.
    static float scaleFor(const Panel& panel, ivec2 areaSize);
    // The part of a window of that size the UI lays out in: inside the screen's safe-area insets.
    static ScreenBox safeArea(ivec2 windowSize);
    // A panel's scale in a window of that size (its safe area).
    static float panelScale(const Panel& panel, ivec2 windowSize);

private:
    void findPanels(Scene& scene);
    void addTree(SceneObject& object, Panel* panel, const ScreenBox& parentRect, float scale, bool visible);
    static SceneObject* receiverFor(SceneObject* hit);
    static void deliver(SceneObject& receiver, const PointerEvent& e);

    std::vector<Element> elements_;
    std::vector<SceneObject*> panelObjects_;
    // What each pointer pressed, until it lets go: every control follows its own finger, and a
    // control one finger holds takes no press from another.
    struct Press {
        int id = -1;
        SceneObject* receiver = nullptr;
    };
    std::array<Press, 10> pressed_{};
    Press* pressOf(int id);
    // The panels are found once per scene (objects are only ever added, so a new count means a new look).
    const Scene* scene_ = nullptr;
    size_t objectCount_ = 0;
    ScreenBox wholeWindowInRef_;  // the panel being laid out's whole window, in its reference pixels
};

// Shown to the player: active in the hierarchy and not under a disabled panel.
bool isVisible(const SceneObject& object);
}  // namespace tarla
