/*
 * Finds glyphs by code point and measures UTF-8 text at a requested pixel height. The constructor
 * sorts the glyphs once, which the binary search in the lookup relies on. Measuring decodes one
 * code point at a time and adds up scaled advances.
 */
#include "shared/render/Font.h"
#include <algorithm>

namespace tarla {
Font::Font(std::unique_ptr<Texture2D> atlas, float bakedPixelHeight, float ascent, float descent, float lineGap,
           std::vector<Glyph> glyphs)
    : atlas_(std::move(atlas)),
      pixelHeight_(bakedPixelHeight),
      ascent_(ascent),
      descent_(descent),
      lineGap_(lineGap),
      glyphs_(std::move(glyphs)) {
    std::sort(glyphs_.begin(), glyphs_.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
}

// Null when the font has neither the code point nor '?', so callers must check; the pointer aims
// into the font's own glyph list.
const Font::Glyph* Font::glyph(uint32_t codepoint) const {
    auto find = [&](uint32_t cp) -> const Glyph* {
        auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                                   [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
        return it != glyphs_.end() && it->codepoint == cp ? &*it : nullptr;
    };
    if (auto* g = find(codepoint)) return g;
    return find('?');
}

vec2 Font::measure(std::string_view text, float pixelHeight) const {
    float scale = pixelHeight / pixelHeight_;
    float width = 0.0f, line = 0.0f;
    // Starts at one, so empty text is one line high with zero width, and a trailing newline adds a
    // line.
    int lines = 1;
    for (size_t at = 0; at < text.size();) {
        uint32_t cp = nextCodepoint(text, at);
        if (cp == '\n') {
            width = std::max(width, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        if (auto* g = glyph(cp)) line += g->advance * scale;
    }
    width = std::max(width, line);
    return vec2(width, static_cast<float>(lines) * lineHeight() * scale);
}

uint32_t nextCodepoint(std::string_view s, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(at);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A bad lead byte, or a sequence running past the end, uses up one byte only, so decoding
    // picks up again at the very next byte.
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++at;
        return 0xFFFD;
    }
    // The shift leaves the lead byte's payload bits: E2 82 AC has two extra bytes, so the mask is
    // 0x0F and the value grows 0x2, 0x82, 0x20AC.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = byte(at + static_cast<size_t>(k));
        if ((d & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}
}  // namespace tarla
