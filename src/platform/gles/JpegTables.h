#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tarla::gles {
// A JPEG file's Huffman tables hold at most 256 codes each: the image decoder writes one entry per
// code into tables of 256 before it checks, past them for a damaged file. Empty when the tables
// are sound (or the file is no JPEG), else why not.
std::string checkJpegHuffmanTables(std::span<const std::uint8_t> bytes);
}  // namespace tarla::gles
