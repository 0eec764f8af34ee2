/*
 * Gathers quads as corners in one array, with runs marking which stretch of it uses which texture.
 * The draw methods turn rectangles, regions and glyphs into corners, and corners() extends the
 * last run or opens a new one. flush() then issues one draw per run in the order added, and
 * empties both arrays.
 */
#include "shared/render/UiBatch.h"
#include <cmath>
#include <span>
#include "shared/render/Font.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/TextureRegion.h"

namespace tarla {
void UiBatch::clear() {
    corners_.clear();
    runs_.clear();
}

void UiBatch::quad(const Texture* texture, vec2 p0, vec2 p1, vec2 uvMin, vec2 uvMax, vec4 color) {
    const vec2 at[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
    corners(texture, at, uvMin, uvMax, color);
}

void UiBatch::corners(const Texture* texture, const vec2 (&at)[4], vec2 uvMin, vec2 uvMax, vec4 color) {
    // Only the last run can grow: textures A, A, B, A make three runs, since moving the final A
    // forward would change what blends over what.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back(Run{texture, corners_.size(), 0});
    // The top-left corner on screen shows v = uvMax.y.
    corners_.push_back(UiVertex{at[0], {uvMin.x, uvMax.y}, color});
    corners_.push_back(UiVertex{at[1], {uvMax.x, uvMax.y}, color});
    corners_.push_back(UiVertex{at[2], {uvMax.x, uvMin.y}, color});
    corners_.push_back(UiVertex{at[3], {uvMin.x, uvMin.y}, color});
    runs_.back().cornerCount += 4;
}

void UiBatch::drawRotated(const Rect& r, float degrees, vec2 pivot, const Texture* texture, vec2 uvMin, vec2 uvMax,
                          vec4 color) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    // GUI y runs down, so a turn that looks counter-clockwise has this sign.
    auto turn = [&](vec2 p) {
        // A quarter turn takes an offset of (1, 0) to (0, -1), which is up on screen.
        const vec2 d = p - pivot;
        return pivot + vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    };
    const vec2 at[4] = {turn({r.x, r.y}), turn({r.xMax(), r.y}), turn({r.xMax(), r.yMax()}), turn({r.x, r.yMax()})};
    corners(texture, at, uvMin, uvMax, color);
}

void UiBatch::drawRect(const Rect& r, vec4 color) {
    // A null texture means plain colour, so these texture coordinates only fill the vertex.
    quad(nullptr, {r.x, r.y}, {r.xMax(), r.yMax()}, vec2(0.0f), vec2(1.0f), color);
}

void UiBatch::drawRegion(const Rect& r, const TextureRegion& region, vec4 color) {
    quad(&region.texture(), {r.x, r.y}, {r.xMax(), r.yMax()}, region.uvMin(), region.uvMax(), color);
}

void UiBatch::drawTexture(const Rect& r, const Texture& texture, vec2 uvMin, vec2 uvMax, vec4 color) {
    quad(&texture, {r.x, r.y}, {r.xMax(), r.yMax()}, uvMin, uvMax, color);
}

vec2 UiBatch::drawText(const Font& font, std::string_view text, vec2 topLeft, float pixelHeight, vec4 color) {
    // Font metrics are in baked pixels, so each one is multiplied by this: text 24 high from a
    // font baked at 48 uses 0.5.
    float scale = pixelHeight / font.bakedPixelHeight();
    vec2 pen(topLeft.x, topLeft.y + font.ascent() * scale);  // pen sits on the baseline
    for (size_t at = 0; at < text.size();) {
        // This call has to move `at` forward, as nothing else in the loop does.
        uint32_t cp = nextCodepoint(text, at);
        if (cp == '\n') {
            pen.x = topLeft.x;
            pen.y += font.lineHeight() * scale;
            continue;
        }
        const Font::Glyph* g = font.glyph(cp);
        // A character without a glyph leaves no gap, because the pen stays put.
        if (!g) continue;
        // Glyphs with no area, such as a space usually is, add no quad but still advance the pen.
        if (g->size.x > 0 && g->size.y > 0) {
            vec2 p0 = pen + g->offset * scale;
            quad(&font.atlas(), p0, p0 + g->size * scale, g->uvMin, g->uvMax, color);
        }
        pen.x += g->advance * scale;
    }
    // The y returned is the last line's baseline, not its top.
    return pen;
}

void UiBatch::flush() {
    lastDrawCalls_ = 0;
    render::GpuDevice& gpu = render::gpu();
    for (const Run& run : runs_) {
        // The span points into corners_, so the array must stay unchanged until the draws are
        // issued.
        std::span<const UiVertex> corners(corners_.data() + run.firstCorner, run.cornerCount);
        gpu.drawScreenQuads(corners, run.texture, nullptr, 0, BlendMode::Alpha);
        ++lastDrawCalls_;
    }
    clear();
}
}  // namespace tarla
