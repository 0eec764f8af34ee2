/*
 * Turns a key of arbitrary bytes into printable quoted text. quoteKey walks the key once: ASCII is
 * escaped or copied byte by byte, while a byte of 0x80 or more is first offered to
 * multiByteLength, which decides between copying a whole UTF-8 sequence and escaping that single
 * byte. Nothing fails; bad bytes merely come out longer.
 */
#include "platform/store/KeyQuoting.h"

#include <cstddef>

namespace tarla::store {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence of two or more bytes at the start of `text`, or 0 if there is none
// (stray continuation byte, overlong form, surrogate, past U+10FFFF, cut short).
std::size_t multiByteLength(std::string_view text) {
    // Bytes go through unsigned char because plain char may be signed, which would make the range
    // checks below fail. `text` must not be empty, as byte 0 is read without a check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondMin = 0xA0;  // overlong
        if (lead == 0xED) secondMax = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondMin = 0x90;  // overlong
        if (lead == 0xF4) secondMax = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so that byte(1) exists. The narrowed second-byte range does the
    // rest: ED A0 80 fails since A0 is above 9F, while E2 82 AC passes and gives 3.
    if (text.size() < length || byte(1) < secondMin || byte(1) > secondMax) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    return length;
}

void appendHex(std::string& out, const char* prefix, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
}

}  // namespace

std::string quoteKey(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < key.size()) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 0x80) {
            const std::size_t length = multiByteLength(key.substr(i));
            if (length == 0) {
                // Only one byte is consumed, so the scan picks up again at the next one and a
                // valid character right after a stray byte is still copied whole.
                appendHex(out, "\\x", c);
                ++i;
            } else {
                out.append(key.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                appendHex(out, "\\u00", c);
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace tarla::store
