#include "platform/gles/JpegTables.h"
#include <algorithm>

namespace tarla::gles {
std::string checkJpegHuffmanTables(std::span<const std::uint8_t> b) {
    // The start-of-image marker, after any number of fill bytes as the decoder allows.
    size_t at = 0;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at == 0 || at >= b.size() || b[at] != 0xD8) return {};
    ++at;
    // Past the end the decoder reads zeros.
    auto byte = [&](size_t i) -> unsigned { return i < b.size() ? b[i] : 0u; };
    while (at + 1 < b.size()) {
        const unsigned marker = b[at + 1];
        // Outside segments (the coded data after a scan's header): skip to the next marker.
        if (b[at] != 0xFF || marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            ++at;
            continue;
        }
        if (marker == 0xD9) break;  // end of image
        const size_t length = byte(at + 2) << 8 | byte(at + 3);
        const size_t end = std::min(at + 2 + std::max<size_t>(length, 2), b.size());
        if (marker == 0xC4) {
            // Tables one after another while the segment has bytes left, as the decoder reads them.
            for (size_t table = at + 4; table < end;) {
                size_t codes = 0;
                for (size_t i = 0; i < 16; ++i) codes += byte(table + 1 + i);
                if (codes > 256)
                    return "a Huffman table of " + std::to_string(codes) + " codes (at byte " + std::to_string(table) +
                           "); at most 256";
                table += 17 + codes;
            }
        }
        at = end;
    }
    return {};
}
}  // namespace tarla::gles
