// The game's images are PNG or JPEG files; anything else with an image's name is refused before
// the decoder reads it, naming the file (the decoder's other formats include a PNM header reader
// that overflows on a long number).
#include <gtest/gtest.h>
#include <string>
#include "Collect.h"
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "shared/render/Texture.h"

namespace tarla {
namespace {
TEST(ImageKindTest, OnlyPngAndJpegFilesAreDecoded) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a PNM header with a long number", "P555555555555555555555555555_\x03"},
        {"a BMP header", std::string("BM\x36\x00\x00\x00\x00\x00", 8) + std::string(60, '\0')},
        {"a GIF header", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"text", "not an image at all"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::HostileTree tree;
        tree.write("textures/odd.png", c.bytes);
        gles::AssetCache cache(tree.root());
        DataError error;
        EXPECT_EQ(collect(cache.texture("textures/odd.png"), error), nullptr);
        EXPECT_NE(error.text().find("textures/odd.png"), std::string::npos) << error.text();
        EXPECT_NE(error.text().find("not a PNG or JPEG file"), std::string::npos) << error.text();
    }
    // The shipped images still load.
    gles::AssetCache game(TARLA_SOURCE_ASSETS);
    DataError error;
    EXPECT_NE(collect(game.texture("ui/lock.png"), error), nullptr) << error.text();
}
}  // namespace
}  // namespace tarla
