#include "platform/gles/PngChunks.h"
#include <algorithm>
#include <cstring>

namespace tarla::gles {
namespace {
constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool emptyDataChunk(std::span<const std::uint8_t> bytes, size_t at) {
    // Its checksum may be cut short by the end of the file: the chunk still holds nothing.
    return at + 8 <= bytes.size() && bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0 &&
           bytes[at + 3] == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
}

// The length of the chunk at `at` with its length, type and checksum fields, or what is left.
size_t chunkSize(std::span<const std::uint8_t> bytes, size_t at) {
    if (at + 12 > bytes.size()) return bytes.size() - at;
    const std::uint64_t data = std::uint64_t(bytes[at]) << 24 | std::uint64_t(bytes[at + 1]) << 16 |
                               std::uint64_t(bytes[at + 2]) << 8 | bytes[at + 3];
    return size_t(std::min<std::uint64_t>(data + 12, bytes.size() - at));
}
}  // namespace

std::vector<std::uint8_t> pngWithoutEmptyDataChunks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0) return {};
    bool found = false;
    for (size_t at = sizeof signature; at < bytes.size(); at += chunkSize(bytes, at)) found = found || emptyDataChunk(bytes, at);
    if (!found) return {};
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + sizeof signature);
    for (size_t at = sizeof signature; at < bytes.size();) {
        const size_t size = chunkSize(bytes, at);
        if (!emptyDataChunk(bytes, at)) out.insert(out.end(), bytes.begin() + long(at), bytes.begin() + long(at + size));
        at += size;
    }
    return out;
}
}  // namespace tarla::gles
