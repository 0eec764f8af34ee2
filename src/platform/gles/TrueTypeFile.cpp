/*
 * Checks the bytes of a TrueType font before a rasterizer reads them, since that reader follows
 * the offsets and counts in the file. TrueTypeFile::check goes through the table directory, the
 * table sizes, the glyph offsets and the character map, and gives back an object holding views
 * into the caller's bytes, which must therefore outlive it. Outlines are not looked at then:
 * checkGlyph does that for one glyph at a time, and relies on the offsets check has already proved
 * ordered and in range. Helpers that return a string use an empty one for success and otherwise
 * say what is wrong.
 */
#include "platform/gles/TrueTypeFile.h"
#include <cmath>
#include <vector>

namespace tarla::gles {
namespace {
// Big-endian reads; callers have checked the bounds.
std::uint16_t u16(std::span<const std::uint8_t> b, size_t at) { return std::uint16_t(b[at] << 8 | b[at + 1]); }
// Reinterprets the two bytes as a signed number: 0xFFFE reads as -2.
std::int16_t s16(std::span<const std::uint8_t> b, size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more would not fit a signed
// int.
std::uint32_t u32(std::span<const std::uint8_t> b, size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Path and position stay empty because the checks see only bytes, not the file they came from.
DataError damaged(const std::string& why) { return DataError{"", "", 0, "damaged font: " + why}; }

// Offsets and lengths are 32-bit in the file; 64 bits here let their sum be compared with the file
// size without wrapping.
struct Table {
    std::uint64_t offset = 0, length = 0;
    bool found = false;
};

// The table of character map records the rasterizer picks: like it, the last Unicode one.
std::string checkCharacterMap(std::span<const std::uint8_t> cmap) {
    if (cmap.size() < 4) return "the \"cmap\" table is too short for its header";
    const size_t records = u16(cmap, 2);
    // A 4-byte header is followed by records of 8 bytes: platform, encoding and a 32-bit offset.
    if (4 + 8 * records > cmap.size()) return "the \"cmap\" table lists more character maps than it holds";
    // Signed and 64 bits wide, so -1 can mean none while any 32-bit offset still fits.
    std::int64_t chosen = -1;
    for (size_t i = 0; i < records; ++i) {
        const size_t at = 4 + 8 * i;
        const int platform = u16(cmap, at), encoding = u16(cmap, at + 2);
        // Later matches overwrite earlier ones, which makes the last one win. If the rasterizer's
        // choice changes, this condition must change with it, or a map other than the one used
        // gets checked.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = u32(cmap, at + 4);
    }
    if (chosen < 0) return "no Unicode character map";
    // The 4 bytes cover the two 16-bit fields at the map's start; each format below tests for the
    // rest of its own header.
    if (std::uint64_t(chosen) + 4 > cmap.size()) return "the character map starts past the end of the \"cmap\" table";
    const std::span<const std::uint8_t> map = cmap.subspan(size_t(chosen));
    const size_t left = map.size();
    const int format = u16(map, 0);
    switch (format) {
        case 0:
            // The length the map states for itself must cover its header and stay within what is
            // left of the table.
            if (left < 6 || u16(map, 2) < 6 || u16(map, 2) > left) return "the character map (format 0) runs past its table";
            return {};
        case 6:
            // The glyph count sits at byte 8 and the 16-bit glyph numbers follow from byte 10.
            if (left < 10 || 10 + 2 * size_t(u16(map, 8)) > left) return "the character map (format 6) runs past its table";
            return {};
        case 4: {
            if (left < 14) return "the character map (format 4) is too short for its header";
            const size_t segmentsX2 = u16(map, 6), segments = segmentsX2 / 2;
            if (segments == 0 || segmentsX2 % 2 != 0) return "the character map (format 4) has no whole segments";
            // 14 bytes of header, 2 of padding and four arrays of 2 bytes per segment.
            if (16 + 8 * segments > left) return "the character map (format 4) runs past its table";
            // The rasterizer's binary search steps by the header's numbers: they must be the ones
            // the segment count gives, or it reads outside the segments.
            size_t power = 1, log2 = 0;
            while (power * 2 <= segments) power *= 2, ++log2;
            // For 39 segments the largest power of two is 32, so the header must hold 64, 5 and 78
            // - 64 = 14.
            if (u16(map, 8) != 2 * power || u16(map, 10) != log2 || u16(map, 12) != segmentsX2 - 2 * power)
                return "the character map (format 4) has a search header that does not match its " +
                       std::to_string(segments) + " segments";
            for (size_t i = 0; i < segments; ++i) {
                // End codes start at byte 14; start codes follow them after the 2 bytes of
                // padding.
                const size_t end = u16(map, 14 + 2 * i), start = u16(map, 16 + 2 * segments + 2 * i);
                const size_t rangeAt = 16 + 6 * segments + 2 * i, range = u16(map, rangeAt);
                // A non-zero range is a distance in bytes counted from its own position, so the
                // segment's last character reads 2 bytes at rangeAt + range + 2 * (end - start).
                // Range 0 takes no glyph number from the array, and a segment with start after end
                // covers no character.
                if (range != 0 && start <= end && rangeAt + range + 2 * (end - start) + 2 > left)
                    return "segment " + std::to_string(i) + " of the character map (format 4) points past its table";
            }
            return {};
        }
        case 12:
        case 13:
            // Both formats keep a 32-bit group count at byte 12 and groups of 12 bytes from byte
            // 16. The product is taken in 64 bits so that a huge count cannot wrap into a small
            // one.
            if (left < 16 || 16 + 12 * std::uint64_t(u32(map, 12)) > left)
                return "the character map (format " + std::to_string(format) + ") runs past its table";
            return {};
        default:
            return "the character map has format " + std::to_string(format) + "; formats 0, 4, 6, 12 and 13 are read";
    }
}
}  // namespace

// The order of the tests matters: each read relies on a size proved above it. The result is filled
// in along the way but returned only when everything has passed.
DataResult<TrueTypeFile> TrueTypeFile::check(std::span<const std::uint8_t> bytes) {
    const size_t n = bytes.size();
    if (n < 12) return damaged("the file is " + std::to_string(n) + " bytes, too short for a font header");
    const std::uint32_t version = u32(bytes, 0);
    // Collections and CFF fonts are recognised first to get a message of their own; such files
    // need not be damaged, just of a kind not read here.
    if (version == 0x74746366u) return DataError{"", "", 0, "a font collection; the game reads a single font a file"};
    if (version == 0x4F54544Fu) return DataError{"", "", 0, "OpenType (CFF) outlines are not read; use TrueType outlines"};
    if (version != 0x00010000u && version != 0x74727565u) return DataError{"", "", 0, "not a TrueType font"};
    const size_t tables = u16(bytes, 4);
    // A 12-byte header and 16 bytes per table: 10 tables end at byte 172.
    const size_t directoryEnd = 12 + 16 * tables;
    if (directoryEnd > n)
        return damaged("the directory of " + std::to_string(tables) + " tables needs " + std::to_string(directoryEnd) +
                       " bytes; the file has " + std::to_string(n));
    // The order is relied on below, where the tables are fetched by their index in this list.
    const char* used[] = {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"};
    Table found[std::size(used)];
    for (size_t i = 0; i < tables; ++i) {
        const size_t at = 12 + 16 * i;
        const std::string tag(reinterpret_cast<const char*>(&bytes[at]), 4);
        const std::uint64_t offset = u32(bytes, at + 8), length = u32(bytes, at + 12);
        // Applies to every table in the directory, including those not used here.
        if (offset + length > n)
            return damaged("table \"" + tag + "\" (" + std::to_string(length) + " bytes at " + std::to_string(offset) +
                           ") runs past the end of the file (" + std::to_string(n) + " bytes)");
        // An empty table has no bytes that could overlap the directory, so its offset is not held
        // against it.
        if (offset < directoryEnd && length > 0) return damaged("table \"" + tag + "\" starts inside the table directory");
        for (size_t k = 0; k < std::size(used); ++k)
            if (tag == used[k] && !found[k].found) found[k] = {offset, length, true};  // the rasterizer takes the first
    }
    for (size_t k = 0; k < std::size(used); ++k)
        if (!found[k].found) return damaged(std::string("no \"") + used[k] + "\" table");
    // Cuts out a table's view; its range was proved to lie in the file when the directory was
    // read.
    auto table = [&](size_t k) { return bytes.subspan(size_t(found[k].offset), size_t(found[k].length)); };
    const auto cmap = table(0), head = table(1), hhea = table(2), hmtx = table(3), loca = table(4), glyf = table(5),
               maxp = table(6);
    // These minimum sizes cover the fixed positions read below, such as bytes 50 and 51 of "head"
    // and 34 and 35 of "hhea".
    if (head.size() < 54) return damaged("the \"head\" table is " + std::to_string(head.size()) + " bytes; it has 54");
    if (hhea.size() < 36) return damaged("the \"hhea\" table is " + std::to_string(hhea.size()) + " bytes; it has 36");
    if (maxp.size() < 6) return damaged("the \"maxp\" table is " + std::to_string(maxp.size()) + " bytes; it has at least 6");
    TrueTypeFile file;
    file.bytes_ = bytes;
    file.glyf_ = glyf;
    file.loca_ = loca;
    const int locaFormat = s16(head, 50);
    if (locaFormat != 0 && locaFormat != 1) return damaged("glyph offsets of format " + std::to_string(locaFormat));
    file.longOffsets_ = locaFormat == 1;
    file.glyphCount_ = u16(maxp, 4);
    const size_t glyphs = size_t(file.glyphCount_);
    if (glyphs == 0) return damaged("no glyphs");
    // The descent is normally negative: 800 and -200 give a height of 1000. A height of zero or
    // less is refused.
    if (s16(hhea, 4) - s16(hhea, 6) <= 0) return damaged("the ascent is not above the descent");
    const size_t metrics = u16(hhea, 34);
    if (metrics == 0 || metrics > glyphs)
        return damaged(std::to_string(metrics) + " horizontal metrics for " + std::to_string(glyphs) + " glyphs");
    // The first glyphs have 4-byte records of advance and bearing, the rest only a 2-byte bearing:
    // 100 glyphs with 98 metrics need 392 + 4 = 396 bytes.
    if (4 * metrics + 2 * (glyphs - metrics) > hmtx.size())
        return damaged("the \"hmtx\" table is too short for " + std::to_string(glyphs) + " glyphs");
    const size_t entry = file.longOffsets_ ? 4 : 2;
    // One entry more than there are glyphs, because a glyph ends where the next entry starts.
    if ((glyphs + 1) * entry > loca.size())
        return damaged("the \"loca\" table is too short for " + std::to_string(glyphs) + " glyphs");
    std::uint64_t previous = 0;
    // Runs through the extra last entry too. Afterwards every glyph has start <= end <= the size
    // of "glyf", which checkGlyph needs to cut out its bytes without testing again.
    for (size_t g = 0; g <= glyphs; ++g) {
        // Short offsets are stored halved: 50 means byte 100.
        const std::uint64_t at = file.longOffsets_ ? u32(loca, 4 * g) : std::uint64_t(u16(loca, 2 * g)) * 2;
        if (at < previous) return damaged("glyph " + std::to_string(g) + " starts before the glyph ahead of it");
        if (at > glyf.size()) return damaged("glyph " + std::to_string(g) + " starts past the end of the \"glyf\" table");
        previous = at;
    }
    if (std::string why = checkCharacterMap(cmap); !why.empty()) return damaged(why);
    return file;
}

// Starts the recursive check at depth 0 with a fresh budget; the box matters only to compound
// glyphs and is dropped here.
std::string TrueTypeFile::checkGlyph(int index) const {
    // Points and parts a glyph may add up to: a compound glyph may use another many times over.
    int budget = 1 << 18;
    Box box;
    return checkGlyph(index, 0, budget, box);
}

// The budget is passed by reference and shared by the whole tree of parts, while depth counts only
// the current chain. `box` gives the caller the extent of the points read, or an inside-out box
// when there are none.
std::string TrueTypeFile::checkGlyph(int index, int depth, int& budget, Box& box) const {
    const std::string name = "glyph " + std::to_string(index);
    // Also needed for parts, whose numbers come straight from the file and can be beyond the glyph
    // count.
    if (index < 0 || index >= glyphCount_)
        return name + " is not in the font (it has " + std::to_string(glyphCount_) + ")";
    // Ends the recursion for a glyph that contains itself, directly or through others; depths 0 to
    // 8 are accepted.
    if (depth > 8) return name + ": compound glyphs nested more than 8 deep (or built of themselves)";
    // Each visit costs one even when the glyph is empty, so a wide tree of parts without points
    // runs out too.
    if (--budget < 0) return name + ": compound glyphs built of too many parts";
    const size_t g = size_t(index);
    const size_t start = longOffsets_ ? u32(loca_, 4 * g) : size_t(u16(loca_, 2 * g)) * 2;
    const size_t end = longOffsets_ ? u32(loca_, 4 * g + 4) : size_t(u16(loca_, 2 * g + 2)) * 2;
    box = Box{1, 1, 0, 0};  // empty until points are read
    if (start == end) return {};  // no outline (a space)
    const std::span<const std::uint8_t> glyph = glyf_.subspan(start, end - start);
    if (glyph.size() < 10) return name + " is " + std::to_string(glyph.size()) + " bytes, shorter than its header";
    const int contours = s16(glyph, 0);
    // The stored box is only tested for its order; the box handed back is measured from the
    // points.
    const Box header{s16(glyph, 2), s16(glyph, 4), s16(glyph, 6), s16(glyph, 8)};
    if (header.xMin > header.xMax || header.yMin > header.yMax) return name + " has a box inside out";
    if (contours == 0) return {};
    // A positive count means a simple outline, a negative one a compound glyph.
    std::string why = contours > 0 ? checkSimpleGlyph(glyph, contours, budget, box) : checkCompoundGlyph(glyph, depth, budget, box);
    // Each level adds its own name, so a fault in a part reads as "glyph 5: glyph 9: ..." and
    // shows the way to it.
    if (!why.empty()) return name + ": " + why;
    return {};
}

// Walks the data in file order with `at` as the position: contour end points, instructions, flags,
// all x, then all y. Each part's start depends on the length of the one before it.
std::string TrueTypeFile::checkSimpleGlyph(std::span<const std::uint8_t> glyph, int contours, int& budget, Box& box) const {
    const size_t size = glyph.size();
    // The first byte after the end points, where the 2-byte instruction length sits.
    size_t at = 10 + 2 * size_t(contours);
    if (at + 2 > size) return "its contours run past its end";
    std::vector<int> starts;
    int last = -1;
    for (int c = 0; c < contours; ++c) {
        const int endPoint = u16(glyph, 10 + 2 * size_t(c));
        // Strictly rising end points give every contour at least one point. End points 3 and 7
        // mean contours starting at 0 and 4 and 8 points in all.
        if (endPoint <= last) return "its contours' end points do not increase";
        starts.push_back(last + 1);
        last = endPoint;
    }
    const size_t points = size_t(last) + 1;
    budget -= int(points);
    // Tested before the flags are allocated and read.
    if (budget < 0) return "compound glyphs built of too many points";
    // Skips the length field and the instructions themselves, which are not examined.
    at += 2 + u16(glyph, at);
    if (at > size) return "its instructions run past its end";
    std::vector<std::uint8_t> flags(points);
    std::uint8_t flag = 0, repeat = 0;
    for (size_t i = 0; i < points; ++i) {
        if (repeat == 0) {
            if (at >= size) return "its flags run past its end";
            flag = glyph[at++];
            // Bit 8 says the next byte counts further points with the same flag: a 5 there makes
            // six points in all.
            if (flag & 8) {
                if (at >= size) return "its flags run past its end";
                repeat = glyph[at++];
            }
        } else {
            --repeat;
        }
        flags[i] = flag;
    }
    // The rasterizer reads the point after a contour's first one when that one is off the curve.
    for (int s : starts)
        if (size_t(s) + 1 == points && !(flags[size_t(s)] & 1)) return "its last contour is one point off the curve";
    // x then y, each a byte (sign in the flag), a repeat of the last value or two bytes.
    int coordinate[2][2] = {{32767, -32768}, {32767, -32768}};
    for (int axis = 0; axis < 2; ++axis) {
        // The bits differ by axis: 2 and 16 for x, 4 and 32 for y.
        const std::uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        // Coordinates are stored as steps from the point before, so the value runs on across
        // contours and restarts at 0 for y.
        std::int32_t value = 0;
        for (size_t i = 0; i < points; ++i) {
            if (flags[i] & shortBit) {
                if (at >= size) return "its points run past its end";
                const int d = glyph[at++];
                // With a one-byte step the second bit is its sign, set meaning positive.
                value += (flags[i] & sameBit) ? d : -d;
            } else if (!(flags[i] & sameBit)) {
                // Neither bit is set: a signed 16-bit step. The second bit alone means no step and
                // no bytes, so the value stays.
                if (at + 2 > size) return "its points run past its end";
                value += s16(glyph, at);
                at += 2;
            }
            // The sum is cut to 16 bits so the box shows the value as stored: 32760 + 10 becomes
            // -32766.
            const int stored = static_cast<std::int16_t>(value);
            coordinate[axis][0] = std::min(coordinate[axis][0], stored);
            coordinate[axis][1] = std::max(coordinate[axis][1], stored);
        }
    }
    box = Box{coordinate[0][0], coordinate[1][0], coordinate[0][1], coordinate[1][1]};
    return {};
}

// Reads parts until one lacks the flag for more, checks each through checkGlyph and grows `box` by
// its moved corners.
std::string TrueTypeFile::checkCompoundGlyph(std::span<const std::uint8_t> glyph, int depth, int& budget, Box& box) const {
    const size_t size = glyph.size();
    size_t at = 10;
    bool more = true, any = false;
    while (more) {
        if (at + 4 > size) return "its parts run past its end";
        const int flags = u16(glyph, at), part = u16(glyph, at + 2);
        at += 4;
        // Without bit 2 the two arguments are point numbers instead of offsets.
        if (!(flags & 2)) return "it places a part by matching points, which is not read";
        // The first four numbers are the 2 x 2 matrix, starting as identity, and the last two the
        // offset.
        float m[6] = {1, 0, 0, 1, 0, 0};
        if (flags & 1) {
            if (at + 4 > size) return "its parts run past its end";
            m[4] = s16(glyph, at), m[5] = s16(glyph, at + 2);
            at += 4;
        } else {
            if (at + 2 > size) return "its parts run past its end";
            // Short offsets are signed bytes, so 0xFF moves by -1.
            m[4] = static_cast<std::int8_t>(glyph[at]), m[5] = static_cast<std::int8_t>(glyph[at + 1]);
            at += 2;
        }
        // One scale for both axes, one for each axis, or a full matrix; when several bits are set
        // the first in this order wins, here and in the reads below.
        const size_t scaleBytes = (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        if (at + scaleBytes > size) return "its parts run past its end";
        if (flags & 8) {
            // Scales are fixed point with 14 fraction bits: 24576 / 16384 = 1.5.
            m[0] = m[3] = s16(glyph, at) / 16384.0f;
        } else if (flags & 0x40) {
            m[0] = s16(glyph, at) / 16384.0f, m[3] = s16(glyph, at + 2) / 16384.0f;
        } else if (flags & 0x80) {
            for (int k = 0; k < 4; ++k) m[k] = s16(glyph, at + 2 * size_t(k)) / 16384.0f;
        }
        at += scaleBytes;
        more = flags & 0x20;
        Box partBox;
        // Passes the same budget on, so parts of parts count against the one limit.
        if (std::string why = checkGlyph(part, depth + 1, budget, partBox); !why.empty()) return why;
        if (partBox.xMin > partBox.xMax) continue;  // an empty part adds nothing
        // The rasterizer moves the part's points (and the zero control points of its lines) as
        // 16-bit numbers: every moved corner of the part's box must still be one.
        const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        // The mapping is linear apart from the offset, so its extremes fall on the corners; 0 is
        // added for the control points that are zero.
        const float xs[] = {float(partBox.xMin), float(partBox.xMax), 0.0f}, ys[] = {float(partBox.yMin), float(partBox.yMax), 0.0f};
        for (float x : xs)
            for (float y : ys) {
                // The column lengths multiply the offset as well: with a scale of 0.5 and an
                // offset of 40, x = 100 becomes 0.5 * (50 + 40) = 45.
                const float px = sx * (m[0] * x + m[2] * y + m[4]), py = sy * (m[1] * x + m[3] * y + m[5]);
                // Tested as floats before the casts to int below. Written as a negation, it
                // refuses a result that is not a number too.
                if (!(std::fabs(px) < 32767.0f && std::fabs(py) < 32767.0f)) return "a part is moved out of the glyph's range";
                const Box point{int(px), int(py), int(px), int(py)};
                // The first point replaces the box; merging it with the empty marker would stretch
                // the box towards that marker's numbers.
                box = any ? Box{std::min(box.xMin, point.xMin), std::min(box.yMin, point.yMin),
                                std::max(box.xMax, point.xMax), std::max(box.yMax, point.yMax)}
                          : point;
                any = true;
            }
    }
    // When all parts were empty the glyph is marked empty as well, so a compound glyph using it
    // skips it in turn.
    if (!any) box = Box{1, 1, 0, 0};
    return {};
}
}  // namespace tarla::gles
