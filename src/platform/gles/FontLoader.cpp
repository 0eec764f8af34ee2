/*
 * Turns the bytes of a TrueType file into a Font: a texture holding every glyph, the placement of
 * each glyph in it, and the line metrics. The bytes are checked first, then the wanted glyphs one
 * by one, and only then does stb_truetype rasterize them into a one-channel atlas, which is
 * flipped and widened to RGBA. One table of codepoint ranges drives both the glyph check and the
 * packing, so the two walk the same glyphs. A failed step returns a DataError with the path and no
 * partial font.
 */
#include "platform/gles/FontLoader.h"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <cstdio>
#include <vector>
#include "platform/gles/AssetCache.h"
#include "platform/gles/TrueTypeFile.h"

namespace tarla::gles {
namespace {
std::string codepointHex(int c) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(c));
    return text;
}
}  // namespace

DataResult<std::unique_ptr<Font>> loadFont(AssetCache& assets, const std::string& path, float pixelHeight) {
    DataResult<std::vector<uint8_t>> read = assets.readBytes(path);
    if (!read) return DataError{path, "", 0, read.error().text()};
    const std::vector<uint8_t>& file = *read;
    // The rasterizer trusts the file: it is read only once our own checks pass.
    DataResult<TrueTypeFile> checked = TrueTypeFile::check(file);
    if (!checked) return DataError{path, "", 0, checked.error().message};
    // `info` keeps a pointer into the file bytes, so `read` has to stay alive until the last stbtt
    // call.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, file.data(), 0)) return DataError{path, "", 0, "not a TrueType font"};
    struct Range {
        int first, count;
    };
    // First codepoint and count: {32, 95} covers 32 to 126, {0x011E, 2} covers 0x011E and 0x011F.
    const Range ranges[] = {{32, 95}, {160, 96}, {0x011E, 2}, {0x0130, 2}, {0x015E, 2}};
    // A codepoint the font lacks maps to glyph 0, which is then checked in its place.
    for (const Range& r : ranges)
        for (int c = r.first; c < r.first + r.count; ++c)
            if (std::string why = checked->checkGlyph(stbtt_FindGlyphIndex(&info, c)); !why.empty())
                return DataError{path, "", 0, "damaged font: the glyph of U+" + codepointHex(c) + ", " + why};
    constexpr int atlasW = 1024, atlasH = 512;
    std::vector<uint8_t> coverage(static_cast<size_t>(atlasW) * atlasH);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), atlasW, atlasH, 0, 1, nullptr))
        return DataError{path, "", 0, "cannot start packing the font atlas"};
    std::vector<Font::Glyph> glyphs;
    for (const Range& r : ranges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
        if (!stbtt_PackFontRange(&pack, file.data(), 0, pixelHeight, r.first, r.count, chars.data())) {
            // PackEnd frees what PackBegin allocated, so this early exit needs it too.
            stbtt_PackEnd(&pack);
            return DataError{path, "", 0, "the glyphs do not fit the font atlas"};
        }
        for (int i = 0; i < r.count; ++i) {
            const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
            Font::Glyph g;
            g.codepoint = static_cast<uint32_t>(r.first + i);
            g.offset = vec2(c.xoff, c.yoff);
            g.size = vec2(c.xoff2 - c.xoff, c.yoff2 - c.yoff);
            // Atlas rows are top first; the texture stores them bottom first.
            g.uvMin = vec2(static_cast<float>(c.x0) / atlasW, 1.0f - static_cast<float>(c.y1) / atlasH);
            // A box on atlas rows 0 to 32 gets v from 1 - 32/512 = 0.9375 up to 1.
            g.uvMax = vec2(static_cast<float>(c.x1) / atlasW, 1.0f - static_cast<float>(c.y0) / atlasH);
            g.advance = c.xadvance;
            glyphs.push_back(g);
        }
    }
    stbtt_PackEnd(&pack);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The metrics are in font units: ascent 1900 and descent -500 at 40 pixels give a scale of
    // 40/2400, so about 31.7 and -8.3 pixels.
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    std::vector<uint8_t> rgba(coverage.size() * 4);
    for (int y = 0; y < atlasH; ++y)
        for (int x = 0; x < atlasW; ++x) {
            size_t src = static_cast<size_t>(y) * atlasW + static_cast<size_t>(x);
            size_t dst = (static_cast<size_t>(atlasH - 1 - y) * atlasW + static_cast<size_t>(x)) * 4;
            // White even where coverage is 0, so filtering at glyph edges blends alpha only and
            // brings in no dark fringe.
            rgba[dst] = rgba[dst + 1] = rgba[dst + 2] = 255;
            rgba[dst + 3] = coverage[src];
        }
    auto atlas = std::make_unique<Texture2D>(atlasW, atlasH, TextureFormat::RGBA8, false);
    atlas->setPixels(rgba);
    atlas->wrapping = Wrapping::Clamp;
    atlas->path = path + " (atlas)";
    auto font = std::make_unique<Font>(std::move(atlas), pixelHeight, static_cast<float>(ascent) * scale,
                                       static_cast<float>(descent) * scale, static_cast<float>(lineGap) * scale,
                                       std::move(glyphs));
    font->path = path;
    return font;
}
}  // namespace tarla::gles
