// Fonts damaged on purpose from the shipped DejaVuSans.ttf: each is refused with its reason by
// our own checks, before the rasterizer (which trusts every offset in the file) reads it.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/FontLoader.h"
#include "platform/gles/TrueTypeFile.h"
#include "shared/render/Font.h"

namespace tarla {
namespace {
using Bytes = std::vector<std::uint8_t>;

// The file is read once, on first use, and shared by all tests, so a test that damages the font
// must work on a copy.
const Bytes& shippedFont() {
    static const Bytes bytes = [] {
        std::ifstream in(std::string(TARLA_SOURCE_ASSETS) + "/fonts/DejaVuSans.ttf", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

// Reads a big-endian number of up to four bytes, as TrueType stores them: the bytes 01 02 give
// 0x0102. Nothing checks the range, so `at + width` must lie within the font.
std::uint32_t get(const Bytes& b, size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | b[at + size_t(i)];
    return v;
}
// The reverse of get(): fills from the last byte backwards and drops what does not fit, so a
// negative 16-bit value can be passed as 0xFFFE with width 2.
void put(Bytes& b, size_t at, int width, std::uint32_t v) {
    for (int i = width - 1; i >= 0; --i, v >>= 8) b[at + size_t(i)] = std::uint8_t(v);
}

// Where a table's directory entry is, and the table itself.
size_t entryOf(const Bytes& b, const char* tag) {
    // The table count is at byte 4 and the 16-byte entries start at byte 12. An entry holds the
    // tag, then the table's offset at +8 and its length at +12, which the damages below overwrite.
    for (size_t i = 0, n = get(b, 4, 2); i < n; ++i)
        if (std::string(reinterpret_cast<const char*>(&b[12 + 16 * i]), 4) == tag) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    // The test has already failed by now; 0 only lets the caller carry on.
    return 0;
}
size_t tableOf(const Bytes& b, const char* tag) { return get(b, entryOf(b, tag) + 8, 4); }

// The Unicode character map the rasterizer reads (the font's format 4 one).
size_t characterMap(const Bytes& b) {
    const size_t cmap = tableOf(b, "cmap");
    size_t chosen = 0;
    // The loop does not stop at a match, so the last fitting record wins: platform 0, or platform
    // 3 with encoding 1 or 10. Offsets in the records count from the start of cmap. The result is
    // 0 if no record fits.
    for (size_t i = 0, n = get(b, cmap + 2, 2); i < n; ++i) {
        const size_t at = cmap + 4 + 8 * i;
        const auto platform = get(b, at, 2), encoding = get(b, at + 2, 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap + get(b, at + 4, 4);
    }
    return chosen;
}

// The font's format 4 map made the one read (the rasterizer takes the last Unicode map, which in
// this font is its format 12 one): the full-range records are hidden.
size_t formatFourMap(Bytes& b) {
    // Changes the font in place, so that characterMap() afterwards picks the format 4 map. Damages
    // that need that map call this first and write at the offset it returns.
    const size_t cmap = tableOf(b, "cmap");
    for (size_t i = 0, n = get(b, cmap + 2, 2); i < n; ++i) {
        const size_t at = cmap + 4 + 8 * i;
        if (get(b, at, 2) == 0 && get(b, at + 2, 2) == 4) put(b, at + 2, 2, 3);
        // Encoding 0 under platform 3 is not one characterMap() accepts, so this record is passed
        // over.
        if (get(b, at, 2) == 3 && get(b, at + 2, 2) == 10) put(b, at + 2, 2, 0);
        // Platform 0 records are accepted whatever their encoding, so they are pointed at the
        // format 4 map as well. Reading it from record n - 2 relies on the order of this font's
        // records, which the format check after the loop confirms.
        if (get(b, at, 2) == 0) put(b, at + 4, 4, get(b, cmap + 4 + 8 * (n - 2) + 4, 4));  // the (3, 1) map's
    }
    const size_t chosen = characterMap(b);
    EXPECT_EQ(get(b, chosen, 2), 4u);
    return chosen;
}

// The first glyph with `contours` of that sign (1: simple, -1: compound) and where it starts.
std::pair<int, size_t> firstGlyph(const Bytes& b, int sign) {
    const size_t glyf = tableOf(b, "glyf"), loca = tableOf(b, "loca");
    const bool longOffsets = get(b, tableOf(b, "head") + 50, 2) == 1;
    for (int g = 0; g < int(get(b, tableOf(b, "maxp") + 4, 2)); ++g) {
        // Short offsets are stored halved, hence the doubling. The offset table has one entry more
        // than there are glyphs, so at(g + 1) is also valid for the last glyph.
        auto at = [&](int i) { return longOffsets ? get(b, loca + 4 * size_t(i), 4) : get(b, loca + 2 * size_t(i), 2) * 2; };
        // Equal offsets mean a glyph without an outline, such as a space; reading a contour count
        // there would read the next glyph's data.
        if (at(g) == at(g + 1)) continue;
        // The count is signed: 0xFFFF has to become -1, the mark of a compound glyph, and not
        // 65535 contours.
        const auto contours = static_cast<std::int16_t>(get(b, glyf + at(g), 2));
        if ((sign > 0 && contours > 0) || (sign < 0 && contours < 0)) return {g, glyf + at(g)};
    }
    ADD_FAILURE() << "no such glyph";
    return {0, 0};
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* message;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Each row spoils one thing and names part of the reason it must be refused with. Cutting to 40
// bytes, for example, leaves the 12-byte header and 28 bytes of directory, less than two entries,
// so the directory itself is the complaint.
const Damage damages[] = {
    {"cut to its first bytes", [](Bytes& b) { b.resize(10); }, "too short for a font header"},
    {"cut inside the table directory", [](Bytes& b) { b.resize(40); }, "the directory of"},
    {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "runs past the end of the file"},
    {"cut by one byte", [](Bytes& b) { b.pop_back(); }, "runs past the end of the file"},
    {"glyph table past the end", [](Bytes& b) { put(b, entryOf(b, "glyf") + 8, 4, std::uint32_t(b.size())); },
     "table \"glyf\""},
    {"character map longer than the file", [](Bytes& b) { put(b, entryOf(b, "cmap") + 12, 4, 0xFFFFFFF0u); },
     "table \"cmap\""},
    {"header table of 20 bytes", [](Bytes& b) { put(b, entryOf(b, "head") + 12, 4, 20); }, "\"head\" table is 20 bytes"},
    {"no glyph table", [](Bytes& b) { std::memcpy(&b[entryOf(b, "glyf")], "glyx", 4); }, "no \"glyf\" table"},
    {"unknown glyph offset format", [](Bytes& b) { put(b, tableOf(b, "head") + 50, 2, 2); }, "glyph offsets of format 2"},
    {"no horizontal metrics", [](Bytes& b) { put(b, tableOf(b, "hhea") + 34, 2, 0); }, "0 horizontal metrics"},
    {"more glyphs than offsets", [](Bytes& b) { put(b, tableOf(b, "maxp") + 4, 2, 0xFFFF); }, "too short for 65535 glyphs"},
    {"glyph offsets going back",
     [](Bytes& b) {
         // Sets offset number 10 to zero, so that glyph 10 would start before glyph 9. The entry
         // width depends on the font's offset format.
         const size_t loca = tableOf(b, "loca");
         const int width = get(b, tableOf(b, "head") + 50, 2) == 1 ? 4 : 2;
         put(b, loca + 10 * size_t(width), width, 0);
     },
     "starts before the glyph ahead of it"},
    {"no ascent", [](Bytes& b) { put(b, tableOf(b, "hhea") + 4, 2, get(b, tableOf(b, "hhea") + 6, 2)); },
     "the ascent is not above the descent"},
    {"character map of format 2", [](Bytes& b) { put(b, characterMap(b), 2, 2); }, "format 2"},
    {"character map of format 12 with too many groups", [](Bytes& b) { put(b, characterMap(b) + 12, 4, 0x10000000); },
     "character map (format 12) runs past its table"},
    {"character map search header wrong", [](Bytes& b) { put(b, formatFourMap(b) + 8, 2, 0xFFFE); },
     "search header that does not match"},
    {"character map segments past its table", [](Bytes& b) { put(b, formatFourMap(b) + 6, 2, 0xFFFE); },
     "character map (format 4) runs past its table"},
    {"character map glyph list past its table",
     [](Bytes& b) {
         // The header stores twice the segment count, hence the halving. The glyph list offsets
         // come after a 14-byte header, three arrays of two bytes per segment and two bytes of
         // padding: 14 + 2 + 6 × segments.
         const size_t map = formatFourMap(b), segments = get(b, map + 6, 2) / 2;
         put(b, map + 16 + 6 * segments, 2, 0xFFF0);  // the first segment's glyphs are listed far away
     },
     "segment 0 of the character map (format 4) points past its table"},
    {"a collection", [](Bytes& b) { std::memcpy(b.data(), "ttcf", 4); }, "font collection"},
};

class DamagedFontTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFontTest, IsRefusedWithItsReason) {
    Bytes font = shippedFont();
    // A font that could not be opened gives an empty vector, and the damages write at offsets
    // taken from the data, so the test stops here in that case.
    ASSERT_GT(font.size(), 100000u);
    GetParam().apply(font);
    testing::HostileTree tree;
    tree.write("fonts/damaged.ttf", std::string(font.begin(), font.end()));
    gles::AssetCache cache(tree.root());
    // The damaged font goes through the real loading path from a file, so this also shows that
    // loadFont runs the checks and names the file.
    DataResult<std::unique_ptr<Font>> loaded = gles::loadFont(cache, "fonts/damaged.ttf");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().file, "fonts/damaged.ttf");
    EXPECT_NE(loaded.error().message.find(GetParam().message), std::string::npos) << loaded.error().text();
}

INSTANTIATE_TEST_SUITE_P(FromTheShippedFont, DamagedFontTest, ::testing::ValuesIn(damages));

// The counterpart to the damaged cases: if the checks refused every font, those would pass too.
// All glyphs are checked here, not only the ones a loaded font uses.
TEST(DamagedFontTest, TheShippedFontPassesEveryCheck) {
    testing::HostileTree tree;
    const Bytes& font = shippedFont();
    tree.write("fonts/f.ttf", std::string(font.begin(), font.end()));
    gles::AssetCache cache(tree.root());
    DataResult<std::unique_ptr<Font>> loaded = gles::loadFont(cache, "fonts/f.ttf");
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    DataResult<gles::TrueTypeFile> checked = gles::TrueTypeFile::check(font);
    ASSERT_TRUE(checked.ok());
    for (int g = 0; g < checked->glyphCount(); ++g) ASSERT_EQ(checked->checkGlyph(g), "") << "glyph " << g;
    // Read through its format 4 map instead, as the damaged maps above are.
    Bytes formatFour = font;
    // The damages to the format 4 map rely on this change being harmless by itself, so the changed
    // font has to load. The same characters must then have the same advances through either map,
    // including letters beyond ASCII.
    formatFourMap(formatFour);
    tree.write("fonts/f4.ttf", std::string(formatFour.begin(), formatFour.end()));
    DataResult<std::unique_ptr<Font>> throughFour = gles::loadFont(cache, "fonts/f4.ttf");
    ASSERT_TRUE(throughFour.ok()) << throughFour.error().text();
    for (uint32_t c : {uint32_t('A'), 0xE7u, 0x11Fu, 0x130u, 0x15Fu})
        EXPECT_EQ((*throughFour)->glyph(c)->advance, (*loaded)->glyph(c)->advance) << c;
}

// Damage inside one glyph's outline, found by the glyph check the loader runs on every glyph it bakes.
struct GlyphDamage {
    const char* name;
    int kind;  // 1: done to a simple glyph, -1: to a compound one
    // Gets the glyph's number as well as the offset of its data, because a compound that contains
    // itself has to store its own number.
    std::function<void(Bytes&, int glyph, size_t at)> apply;
    const char* message;
};
void PrintTo(const GlyphDamage& d, std::ostream* os) { *os << d.name; }

// A glyph starts with a 10-byte header, the contour count and the box. In a simple glyph the
// contours' end points follow at +10, then the length of the instructions; in a compound the first
// part's flags are at +10 and its glyph number at +12. Clearing flag 2 turns the part's two
// offsets into point numbers to be matched.
const GlyphDamage glyphDamages[] = {
    {"contour end points going back", 1,
     [](Bytes& b, int, size_t at) {
         // Claims two contours ending at points 5 and 3, so the second would end before the first.
         put(b, at, 2, 2);
         put(b, at + 10, 2, 5);
         put(b, at + 12, 2, 3);
     },
     "end points do not increase"},
    {"more points than its bytes hold", 1,
     [](Bytes& b, int, size_t at) { put(b, at + 10 + 2 * (get(b, at, 2) - 1), 2, 0xFFF0); }, "run past its end"},
    {"instructions longer than the glyph", 1,
     [](Bytes& b, int, size_t at) { put(b, at + 10 + 2 * get(b, at, 2), 2, 0xFFFF); }, "instructions run past its end"},
    {"box inside out", 1, [](Bytes& b, int, size_t at) { put(b, at + 2, 2, 0x7FFF); }, "box inside out"},
    {"compound built of itself", -1, [](Bytes& b, int glyph, size_t at) { put(b, at + 12, 2, std::uint32_t(glyph)); },
     "nested more than 8 deep"},
    {"compound of a glyph not in the font", -1, [](Bytes& b, int, size_t at) { put(b, at + 12, 2, 0xFFFF); },
     "glyph 65535 is not in the font"},
    {"compound placed by matching points", -1,
     [](Bytes& b, int, size_t at) { put(b, at + 10, 2, get(b, at + 10, 2) & ~2u); }, "matching points"},
};

class DamagedGlyphTest : public ::testing::TestWithParam<GlyphDamage> {};

TEST_P(DamagedGlyphTest, IsRefusedWithItsReason) {
    Bytes font = shippedFont();
    // The font is searched for a fitting glyph, so no glyph number is fixed here. The kind must
    // match the damage, since simple and compound glyphs give the same bytes different meanings.
    const auto [glyph, at] = firstGlyph(font, GetParam().kind);
    GetParam().apply(font, glyph, at);
    DataResult<gles::TrueTypeFile> checked = gles::TrueTypeFile::check(font);
    // The check of the tables must still pass, because the damage lies within one glyph; only
    // checkGlyph() looks there.
    ASSERT_TRUE(checked.ok()) << checked.error().text();
    const std::string why = checked->checkGlyph(glyph);
    EXPECT_NE(why.find(GetParam().message), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(FromTheShippedFont, DamagedGlyphTest, ::testing::ValuesIn(glyphDamages));
}  // namespace
}  // namespace tarla
