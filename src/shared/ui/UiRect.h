#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// An axis-aligned rectangle of the UI, in pixels with the origin bottom-left.
struct ScreenBox {
    vec2 min{0.0f};
    vec2 max{0.0f};
    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) * 0.5f; }
    bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// Where a UI element sits inside its parent element (or its panel): anchors as fractions of
// the parent rectangle, the pivot as a fraction of its own, position and size in reference
// pixels. With anchorFrom == anchorTo the element has a fixed size; with them apart it
// stretches, and size is added to the anchored area.
class UiRect : public Component {
public:
    vec2 anchorFrom{0.5f, 0.5f};
    vec2 anchorTo{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 position{0.0f};
    vec2 size{100.0f, 100.0f};

    // Where the element was last laid out, in window pixels (origin bottom-left); the UI
    // writes it at every layout. Its centre is the element's screen position.
    ScreenBox screenRect;

    static void describe(Describe<UiRect>& d) {
        d.field("anchorFrom", &UiRect::anchorFrom);
        d.field("anchorTo", &UiRect::anchorTo);
        d.field("pivot", &UiRect::pivot);
        d.field("position", &UiRect::position);
        d.field("size", &UiRect::size);
    }
};

// The rectangle of an element given its parent's rectangle (same units).
inline ScreenBox layoutRect(const UiRect& r, const ScreenBox& parent) {
    const vec2 a0 = parent.min + parent.size() * r.anchorFrom;
    const vec2 a1 = parent.min + parent.size() * r.anchorTo;
    const vec2 size = (a1 - a0) + r.size;
    const vec2 pivotAt = glm::mix(a0, a1, r.pivot) + r.position;
    ScreenBox out;
    out.min = pivotAt - size * r.pivot;
    out.max = out.min + size;
    return out;
}
}  // namespace tarla
