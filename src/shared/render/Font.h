#pragma once
#include <memory>
#include <string_view>
#include <vector>
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/Referable.h"
#include "shared/render/Texture2D.h"

namespace tarla {
// A font baked at one pixel size into an atlas texture (white, coverage in alpha), with the
// metrics to lay text out at any size. The platform's loader fills it from a TrueType file.
class Font : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::Font;

    struct Glyph {
        uint32_t codepoint = 0;
        vec2 offset{0.0f};  // top-left of the glyph quad from the pen position, pixels, y down
        vec2 size{0.0f};    // quad size in pixels
        vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;
    };

    Font(std::unique_ptr<Texture2D> atlas, float bakedPixelHeight, float ascent, float descent, float lineGap,
         std::vector<Glyph> glyphs);

    const Texture2D& atlas() const { return *atlas_; }
    float bakedPixelHeight() const { return pixelHeight_; }
    // Metrics at the baked size, pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The glyph of a code point, or of '?' when the font has none.
    const Glyph* glyph(uint32_t codepoint) const;
    // Width and height of UTF-8 text at `pixelHeight`, lines split at '\n'.
    vec2 measure(std::string_view text, float pixelHeight) const;

private:
    std::unique_ptr<Texture2D> atlas_;
    float pixelHeight_, ascent_, descent_, lineGap_;
    std::vector<Glyph> glyphs_;  // sorted by code point
};

// Next code point of UTF-8 text at `at`, which moves past it. Malformed bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view text, size_t& at);
}  // namespace tarla
