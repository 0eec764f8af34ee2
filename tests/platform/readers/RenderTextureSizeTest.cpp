// A render texture's JSON names what the GPU will keep for it: one that would take more than a
// phone can give is refused at load with its file, however small the file is.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "shared/Asset.h"
#include "shared/render/Texture.h"

namespace tarla {
namespace {
struct Size {
    const char* json;
    bool loads;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.json; }

const Size sizes[] = {
    {R"({"width": 4096, "height": 4096, "format": "RGBA32F"})", true},  // 256 MB, the most
    {R"({"width": 4096, "height": 4097, "format": "RGBA32F"})", false},
    {R"({"width": 8192, "height": 8192})", true},
    {R"({"width": 8192, "height": 8192, "depth": 16})", false},
    {R"({"width": 2048, "height": 2048, "format": "RGBA32F", "samples": 4})", false},  // four samples and the resolved copy
    {R"({"width": 2048, "height": 2048, "samples": 4, "depth": 24})", true},
    {R"({"width": 8192, "height": 8192, "format": "RGBA32F", "samples": 16, "depth": 24})", false},
};

class RenderTextureSizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(RenderTextureSizeTest, IsRefusedPastWhatAPhoneCanKeep) {
    testing::HostileTree tree;
    tree.write("textures/rt.json", GetParam().json);
    gles::AssetCache cache(tree.root());
    DataResult<Texture*> loaded = cache.texture("textures/rt.json");
    EXPECT_EQ(loaded.ok(), GetParam().loads) << (loaded ? "" : loaded.error().text());
    if (!loaded) {
        EXPECT_EQ(loaded.error().file, "textures/rt.json");
        EXPECT_NE(loaded.error().message.find("a render texture takes at most 256 MB"), std::string::npos)
            << loaded.error().text();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderTextureSizeTest, ::testing::ValuesIn(sizes));
}  // namespace
}  // namespace tarla
