// A JPEG whose Huffman table claims more than 256 codes is refused before the image decoder
// reads it (the decoder would write past its tables).
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"

namespace tarla {
namespace {
using Bytes = std::vector<std::uint8_t>;

// Start of image, a Huffman table segment with these code counts (and as many values), end of image.
Bytes jpegWithTable(const std::vector<int>& counts, size_t values, int fill = 0) {
    Bytes b(size_t(fill), 0xFF);  // fill bytes the decoder skips before the start marker
    b.insert(b.end(), {0xFF, 0xD8, 0xFF, 0xC4});
    const size_t length = 2 + 17 + values;
    b.push_back(std::uint8_t(length >> 8));
    b.push_back(std::uint8_t(length));
    b.push_back(0x00);  // a DC table, number 0
    for (int c : counts) b.push_back(std::uint8_t(c));
    b.insert(b.end(), values, 0x01);
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

struct Table {
    const char* name;
    std::vector<int> counts;
    size_t values;
    const char* message;
    int fill = 0;
};
void PrintTo(const Table& t, std::ostream* os) { *os << t.name; }

const Table tables[] = {
    {"257 codes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 255}, 257, "a Huffman table of 257 codes"},
    {"every count full", std::vector<int>(16, 255), 16, "a Huffman table of 4080 codes"},
    {"257 codes after fill bytes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 255}, 257, "a Huffman table of 257 codes", 20},
    // The decoder's own refusal, after our check passes: 256 codes are allowed.
    {"256 codes, no frame", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 255}, 256, "cannot decode image"},
};

class DamagedJpegTest : public ::testing::TestWithParam<Table> {};

TEST_P(DamagedJpegTest, IsRefusedWithItsReason) {
    const Bytes jpeg = jpegWithTable(GetParam().counts, GetParam().values, GetParam().fill);
    testing::HostileTree tree;
    tree.write("textures/t.jpg", std::string(jpeg.begin(), jpeg.end()));
    gles::AssetCache cache(tree.root());
    DataResult<Texture*> loaded = cache.texture("textures/t.jpg");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().file, "textures/t.jpg");
    EXPECT_NE(loaded.error().message.find(GetParam().message), std::string::npos) << loaded.error().text();
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedJpegTest, ::testing::ValuesIn(tables));
}  // namespace
}  // namespace tarla
