#pragma once

namespace tarla {
// A rectangle in GUI screen coordinates: pixels, origin at the top-left corner, y downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool operator==(const Rect&) const = default;
};
}  // namespace tarla
