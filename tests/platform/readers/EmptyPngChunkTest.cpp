// A PNG may hold empty image-data chunks; the decoder would copy an empty first one into a buffer
// it has not made yet, so they are dropped before it reads the file. The image is the same.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "shared/render/Texture2D.h"

namespace tarla {
namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes shippedImage() {
    std::ifstream in(std::string(TARLA_SOURCE_ASSETS) + "/ui/lock.png", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Where the chunk of that type starts (its length field).
size_t chunkOf(const Bytes& png, const char* type) {
    for (size_t at = 8; at + 8 <= png.size();) {
        if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == type) return at;
        at += 12 + (size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3]);
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

const Bytes emptyData = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};

struct Placement {
    const char* name;
    const char* before;  // the chunk the empty ones go in front of
    int count;
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

const Placement placements[] = {
    {"before the image data", "IDAT", 1},
    {"three before the image data", "IDAT", 3},
    {"after the image data", "IEND", 1},
};

class EmptyPngChunkTest : public ::testing::TestWithParam<Placement> {};

TEST_P(EmptyPngChunkTest, TheImageLoadsTheSame) {
    const Bytes original = shippedImage();
    Bytes changed = original;
    for (int i = 0; i < GetParam().count; ++i)
        changed.insert(changed.begin() + long(chunkOf(changed, GetParam().before)), emptyData.begin(), emptyData.end());
    testing::HostileTree tree;
    tree.write("textures/original.png", std::string(original.begin(), original.end()));
    tree.write("textures/changed.png", std::string(changed.begin(), changed.end()));
    gles::AssetCache cache(tree.root());
    DataResult<Texture*> a = cache.texture("textures/original.png"), b = cache.texture("textures/changed.png");
    ASSERT_TRUE(a.ok()) << a.error().text();
    ASSERT_TRUE(b.ok()) << b.error().text();
    const auto& left = static_cast<const Texture2D&>(**a);
    const auto& right = static_cast<const Texture2D&>(**b);
    EXPECT_EQ(right.width(), left.width());
    EXPECT_EQ(right.height(), left.height());
    ASSERT_EQ(right.pendingPixels().size(), left.pendingPixels().size());
    EXPECT_TRUE(std::equal(right.pendingPixels().begin(), right.pendingPixels().end(), left.pendingPixels().begin()));
}

INSTANTIATE_TEST_SUITE_P(Placements, EmptyPngChunkTest, ::testing::ValuesIn(placements));

TEST(EmptyPngChunkTest, AChunkRunningPastTheEndIsRefusedNotRead) {
    Bytes png = shippedImage();
    png.insert(png.begin() + long(chunkOf(png, "IDAT")), emptyData.begin(), emptyData.end());
    png.resize(chunkOf(png, "IDAT") + 12 + 20);  // the real data chunk cut short
    testing::HostileTree tree;
    tree.write("textures/cut.png", std::string(png.begin(), png.end()));
    gles::AssetCache cache(tree.root());
    DataResult<Texture*> loaded = cache.texture("textures/cut.png");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find("cannot decode image"), std::string::npos) << loaded.error().text();
}
// A file cut short right after an empty image-data chunk's type, its checksum missing: the chunk
// is dropped as the complete ones are, and the cut file is refused as a broken image.
TEST(EmptyPngChunk, OneCutShortBeforeItsChecksumIsDroppedAndTheFileRefused) {
    Bytes cut = shippedImage();
    cut.resize(chunkOf(cut, "IDAT"));
    cut.insert(cut.end(), emptyData.begin(), emptyData.begin() + 8);
    testing::HostileTree tree;
    tree.write("textures/cut.png", std::string(cut.begin(), cut.end()));
    gles::AssetCache cache(tree.root());
    DataResult<Texture*> loaded = cache.texture("textures/cut.png");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().text().find("cannot decode image"), std::string::npos) << loaded.error().text();
}
}  // namespace
}  // namespace tarla
