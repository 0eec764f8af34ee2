#pragma once
#include <cstdint>
#include <span>
#include <string>
#include "shared/DataResult.h"

namespace tarla::gles {
// A TrueType font file checked before the rasterizer reads it. stb_truetype trusts every offset
// and count in the file, so a damaged font would make it read past the end or abort: here the
// table directory, every table it reads and the character map it picks are checked to lie inside
// the file and agree with each other, and each glyph is checked before it is baked.
class TrueTypeFile {
public:
    // The reason in the error when the file is refused (no file name: the caller adds it).
    static DataResult<TrueTypeFile> check(std::span<const std::uint8_t> bytes);

    // The outline of glyph `index` (and of the glyphs a compound one is built from) lies inside
    // the glyph table, has the points its header says and stays inside its own box. Empty when
    // it does, else why not.
    std::string checkGlyph(int index) const;

    int glyphCount() const { return glyphCount_; }

private:
    // The points' extent in font units; empty when xMin > xMax.
    struct Box {
        int xMin = 1, yMin = 1, xMax = 0, yMax = 0;
    };
    std::string checkGlyph(int index, int depth, int& budget, Box& box) const;
    std::string checkSimpleGlyph(std::span<const std::uint8_t> glyph, int contours, int& budget, Box& points) const;
    std::string checkCompoundGlyph(std::span<const std::uint8_t> glyph, int depth, int& budget, Box& points) const;

    std::span<const std::uint8_t> bytes_;
    std::span<const std::uint8_t> glyf_;
    std::span<const std::uint8_t> loca_;
    bool longOffsets_ = false;
    int glyphCount_ = 0;
};
}  // namespace tarla::gles
