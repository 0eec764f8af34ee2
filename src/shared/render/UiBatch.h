#pragma once
#include <string_view>
#include <vector>
#include "shared/Math.h"
#include "shared/render/Rect.h"
#include "shared/render/RenderState.h"
#include "shared/render/UiVertex.h"

namespace tarla {
class Font;
class TextureRegion;
class Texture;

// Screen-space quads collected in drawing order and drawn with the built-in sprite shader,
// alpha blended, one draw per run of quads with the same texture. Positions are GUI pixels
// (origin top-left, y down). The batch keeps its memory between frames.
class UiBatch {
public:
    void clear();
    // A plain coloured rectangle.
    void drawRect(const Rect& rect, vec4 color);
    void drawRegion(const Rect& rect, const TextureRegion& region, vec4 color = vec4(1.0f));
    void drawTexture(const Rect& rect, const Texture& texture, vec2 uvMin = vec2(0.0f), vec2 uvMax = vec2(1.0f),
                     vec4 color = vec4(1.0f));
    // A rectangle turned by `degrees` about `pivot` (GUI pixels); positive angles turn it
    // counter-clockwise as seen on screen. A null texture is a plain colour.
    void drawRotated(const Rect& rect, float degrees, vec2 pivot, const Texture* texture, vec2 uvMin, vec2 uvMax,
                     vec4 color);
    // UTF-8 text with its first line's top at `topLeft.y`; returns the pen position after it.
    vec2 drawText(const Font& font, std::string_view text, vec2 topLeft, float pixelHeight, vec4 color);

    // Draws everything on the current render target and empties the batch.
    void flush();
    int quadCount() const { return static_cast<int>(corners_.size() / 4); }
    int drawCallsOfLastFlush() const { return lastDrawCalls_; }

private:
    void quad(const Texture* texture, vec2 p0, vec2 p1, vec2 uvMin, vec2 uvMax, vec4 color);
    // Corners top-left, top-right, bottom-right, bottom-left.
    void corners(const Texture* texture, const vec2 (&at)[4], vec2 uvMin, vec2 uvMax, vec4 color);
    struct Run {
        const Texture* texture;
        size_t firstCorner, cornerCount;
    };
    std::vector<UiVertex> corners_;
    std::vector<Run> runs_;
    int lastDrawCalls_ = 0;
};
}  // namespace tarla
