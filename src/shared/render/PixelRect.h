#pragma once
#include <algorithm>
#include "shared/Math.h"

namespace tarla {
// A rectangle of whole pixels of a render target: origin at the bottom-left corner, y upwards
// (as texels are addressed). An empty one has no width or no height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static PixelRect whole(ivec2 size) { return {0, 0, size.x, size.y}; }
    bool empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    long long area() const { return empty() ? 0 : (long long)width * height; }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(xMax(), o.xMax()) - x0, std::max(yMax(), o.yMax()) - y0};
    }
    PixelRect intersected(const PixelRect& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    PixelRect grown(int by) const { return empty() ? *this : PixelRect{x - by, y - by, width + 2 * by, height + 2 * by}; }
    bool contains(ivec2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    bool operator==(const PixelRect&) const = default;
};
}  // namespace tarla
