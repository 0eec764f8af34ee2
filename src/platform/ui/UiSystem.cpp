/*
 * Turns the UI objects of a scene into rectangles in window pixels and uses those to send pointer
 * events to components. Layout walks each outermost panel's tree, lower sortOrder first and
 * parents before children, and appends to one flat list; the hit test reads that list backwards,
 * so what was added last wins. Routing lays out again before each event, ties a pointer to a
 * receiver on press, and sends its later moves and its release there wherever the pointer has
 * gone. The lists hold plain pointers into the scene, so reset has to be called when the scene
 * goes away.
 */
#include "platform/ui/UiSystem.h"
#include <algorithm>
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/engine/ScreenState.h"
#include "shared/ui/Image.h"
#include "shared/ui/Panel.h"

namespace tarla {
namespace {
// Looks only at what the component types can handle; deliver checks whether each component is
// live.
bool hasPointerMoments(const SceneObject& o) {
    for (auto& c : o.components()) {
        const Moments& m = c->type().moments;
        if (m.pointerDown || m.pointerDrag || m.pointerUp) return true;
    }
    return false;
}

// An enabled image that blocks the pointer is a target even when nothing listens, so a press on it
// does not reach what lies behind. An object without a UiRect has no area to hit.
bool isTarget(const SceneObject& o) {
    if (!o.findComponent<UiRect>()) return false;
    if (auto* image = o.findComponent<Image>(); image && image->enabled && image->blocksPointer) return true;
    return hasPointerMoments(o);
}
}  // namespace

// Checks the object itself and everything above it. layout asks this for each outermost panel,
// because addTree starts there and sees only what is below.
bool isVisible(const SceneObject& object) {
    if (!object.activeWithParents()) return false;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* panel = dynamic_cast<const Panel*>(c.get()); panel && !panel->enabled) return false;
    return true;
}

// Takes the smaller ratio so that the whole reference size fits both ways: 800 x 600 in an area of
// 1600 x 900 gives 2 and 1.5, so 1.5. The lower limits keep this division, and layout's division
// by the scale, away from zero.
float UiSystem::scaleFor(const Panel& panel, ivec2 size) {
    const float sx = float(size.x) / std::max(panel.referenceWidth, 1.0f);
    const float sy = float(size.y) / std::max(panel.referenceHeight, 1.0f);
    return std::max(std::min(sx, sy), 1e-4f);
}

ScreenBox UiSystem::safeArea(ivec2 windowSize) {
    const ScreenState& screen = screenState();
    const vec2 low{float(screen.safeLeft), float(screen.safeBottom)};
    // The origin is bottom-left, so the left and bottom insets move the low corner and the right
    // and top ones the high corner. The box stays at least one pixel wide and high even when the
    // insets exceed the window.
    const vec2 high = glm::max(vec2(windowSize) - vec2(float(screen.safeRight), float(screen.safeTop)), low + 1.0f);
    return {low, high};
}

float UiSystem::panelScale(const Panel& panel, ivec2 windowSize) {
    return scaleFor(panel, ivec2(safeArea(windowSize).size()));
}

void UiSystem::layout(Scene& scene, ivec2 windowSize) {
    elements_.clear();
    // The panel list is kept between layouts, so a Panel component added to an existing object is
    // not noticed until the object count or the scene changes.
    if (&scene != scene_ || scene.objects().size() != objectCount_) findPanels(scene);
    // By sortOrder, which may change at run time; stable, so equal orders keep file order
    // (insertion sort: a handful of panels, and no temporary buffer).
    for (size_t i = 1; i < panelObjects_.size(); ++i)
        for (size_t j = i; j > 0 && panelObjects_[j - 1]->findComponent<Panel>()->sortOrder >
                                        panelObjects_[j]->findComponent<Panel>()->sortOrder;
             --j)
            std::swap(panelObjects_[j - 1], panelObjects_[j]);
    for (SceneObject* po : panelObjects_) {
        Panel* panel = po->findComponent<Panel>();
        // The panel covers the window inside its safe area; its children are laid out in
        // reference pixels.
        const ScreenBox safe = safeArea(windowSize);
        const float scale = scaleFor(*panel, ivec2(safe.size()));
        // At scale 1.5 an area 1500 pixels wide becomes 1000 reference pixels; addTree multiplies
        // by the same scale to get back to window pixels.
        const ScreenBox screenInRef{safe.min / scale, safe.max / scale};
        // Set before addTree, which reads it for backdrops.
        wholeWindowInRef_ = ScreenBox{vec2(0.0f), vec2(windowSize) / scale};
        addTree(*po, panel, screenInRef, scale, isVisible(*po));
    }
}

// Keeps the outermost panels in scene order, the order the stable sort in layout falls back on.
void UiSystem::findPanels(Scene& scene) {
    scene_ = &scene;
    objectCount_ = scene.objects().size();
    panelObjects_.clear();
    for (auto& o : scene.objects())
        if (o->findComponent<Panel>()) {
            // A panel inside another panel's tree is laid out as part of the outer one.
            bool nested = false;
            for (SceneObject* p = o->parent(); p && !nested; p = p->parent()) nested = p->findComponent<Panel>() != nullptr;
            if (!nested) panelObjects_.push_back(o.get());
        }
}

// Visibility can only be lost on the way down, never regained. Hidden objects are still listed
// with a current rect, so element() finds them. An object without a UiRect adds no element and
// passes its parent's rect on to its children.
void UiSystem::addTree(SceneObject& object, Panel* panel, const ScreenBox& parentRect, float scale, bool visible) {
    visible = visible && object.activeFlag();
    if (auto* p = object.findComponent<Panel>(); p && !p->enabled) visible = false;
    ScreenBox rect = parentRect;
    if (auto* r = object.findComponent<UiRect>()) {
        // A panel's backdrop (stretched over all of it) reaches the window's edges, under the
        // notch too; everything else keeps inside the safe area.
        const bool backdrop = r->anchorFrom == vec2(0.0f) && r->anchorTo == vec2(1.0f) && object.parent() &&
                              object.parent()->findComponent<Panel>();
        rect = layoutRect(*r, backdrop ? wholeWindowInRef_ : parentRect);
        r->screenRect = ScreenBox{rect.min * scale, rect.max * scale};
        elements_.push_back({&object, panel, r->screenRect, visible, isTarget(object)});
    }
    for (SceneObject* child : object.children()) addTree(*child, panel, rect, scale, visible);
}

const UiSystem::Element* UiSystem::element(const SceneObject& object) const {
    for (auto& e : elements_)
        if (e.object == &object) return &e;
    return nullptr;
}

const UiSystem::Element* UiSystem::hitTest(vec2 point) const {
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (e.visible && e.target && e.rect.contains(point)) return &e;
    }
    return nullptr;
}

// A panel object may itself be the receiver, but the search goes no higher. Null means that the
// hit element swallows the press.
SceneObject* UiSystem::receiverFor(SceneObject* hit) {
    // Like a click on a button's label: the nearest element up the tree that listens.
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (hasPointerMoments(*o)) return o;
        if (o->findComponent<Panel>()) break;
    }
    return nullptr;
}

void UiSystem::deliver(SceneObject& receiver, const PointerEvent& e) {
    for (auto& c : receiver.components()) {
        if (!c->wasCreated || !c->isLive()) continue;
        const Moments& m = c->type().moments;
        switch (e.kind) {
            case PointerEvent::Kind::Down: if (m.pointerDown) m.pointerDown(*c, e); break;
            case PointerEvent::Kind::Move: if (m.pointerDrag) m.pointerDrag(*c, e); break;
            case PointerEvent::Kind::Up: if (m.pointerUp) m.pointerUp(*c, e); break;
        }
    }
}

// Free slots have id -1, so pressOf(-1) finds one to use; a pointer's own id must therefore not be
// -1.
UiSystem::Press* UiSystem::pressOf(int id) {
    for (Press& p : pressed_)
        if (p.id == id) return &p;
    return nullptr;
}

void UiSystem::route(Scene& scene, ivec2 windowSize, const std::vector<PointerEvent>& events) {
    if (events.empty()) return;
    for (const PointerEvent& in : events) {
        layout(scene, windowSize);  // a handler may have shown or hidden something
        PointerEvent e = in;
        if (e.kind == PointerEvent::Kind::Down) {
            if (pressOf(e.id)) continue;  // already down: the input layer lets no second press through
            const Element* hit = hitTest(e.position);
            SceneObject* receiver = hit ? receiverFor(hit->object) : nullptr;
            for (const Press& p : pressed_)
                if (receiver && p.receiver == receiver) receiver = nullptr;  // another finger has it
            Press* slot = pressOf(-1);
            // With all ten slots taken the press is dropped, and the pointer's later events find
            // no slot and are ignored too.
            if (!slot) continue;
            *slot = Press{e.id, receiver};
            // The slot is filled even without a receiver, so another Down with the same id is
            // ignored until that pointer is released.
            if (receiver) {
                e.overPressedElement = true;
                deliver(*receiver, e);
            }
            continue;
        }
        Press* press = pressOf(e.id);
        if (!press) continue;
        SceneObject* receiver = press->receiver;
        // The receiver is copied out first because this clears the slot. Freeing it before
        // delivery also ends the press when the receiver turns out to be null.
        if (e.kind == PointerEvent::Kind::Up) *press = Press{};
        if (!receiver) continue;
        // Tested against the receiver's rect, not the child that was hit: a press on a button's
        // label still counts as over the button anywhere on it. A control can use this to tell a
        // release on it from one dragged away.
        const Element* el = element(*receiver);
        e.overPressedElement = el && el->visible && el->rect.contains(e.position);
        deliver(*receiver, e);
    }
}
}  // namespace tarla
