#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tarla::gles {
// A PNG file without its empty image-data (IDAT) chunks, which the format allows and which hold
// nothing: the image decoder copies an empty first one into a buffer it has not made yet.
// Empty when the file is not a PNG or has no such chunk (then the bytes are used as they are).
std::vector<std::uint8_t> pngWithoutEmptyDataChunks(std::span<const std::uint8_t> bytes);
}  // namespace tarla::gles
