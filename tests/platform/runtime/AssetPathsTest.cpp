// Which paths name a file under assets/, and the shared asset objects behind them.
#include <gtest/gtest.h>
#include <ostream>
#include "TestData.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/AssetPaths.h"
#include "shared/ui/Sprite.h"
#include "Collect.h"

namespace tarla {
namespace {
struct PathCase {
    const char* path;
    bool safe;
};
// How the case shows in test names.
void PrintTo(const PathCase& v, std::ostream* os) { *os << "\"" << v.path << "\""; }

class AssetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AssetPathTest, OnlyRelativePathsInsideAssetsAreSafe) {
    EXPECT_EQ(isSafeAssetPath(GetParam().path), GetParam().safe) << "\"" << GetParam().path << "\"";
}

INSTANTIATE_TEST_SUITE_P(Paths, AssetPathTest,
                         ::testing::Values(PathCase{"ui/lock.png", true},
                                           PathCase{"prefabs/ui/LevelButton.json", true},
                                           PathCase{"file.json", true},
                                           PathCase{"a/...json", true},   // a name, not a step up
                                           PathCase{"a/b..c", true},
                                           PathCase{"", false},
                                           PathCase{"/etc/passwd", false},
                                           PathCase{"..", false},
                                           PathCase{"../outside.json", false},
                                           PathCase{"ui/../../outside.json", false},
                                           PathCase{"ui/..", false},
                                           PathCase{"./ui/lock.png", false},
                                           PathCase{"ui/./lock.png", false},
                                           PathCase{"ui//lock.png", false},
                                           PathCase{"ui/", false},
                                           PathCase{"ui\\lock.png", false},
                                           PathCase{"C:/ui/lock.png", false},
                                           PathCase{"c:lock.png", false}));

TEST(AssetPaths, NulInsideAPathIsRefused) {
    EXPECT_FALSE(isSafeAssetPath(std::string_view("ui/lock.png\0../x", 16)));
}

TEST(AssetLibrary, LoadsASpriteOncePerPath) {
    AssetLibrary library(testing::testData("scenes-good/assets"));
    std::string error;
    Asset* a = collect(library.get(AssetKind::Sprite, "ui/box.png"), error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(collect(library.get(AssetKind::Sprite, "ui/box.png"), error), a);
    auto* sprite = dynamic_cast<Sprite*>(a);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "box");
    EXPECT_EQ(sprite->path, "ui/box.png");
}

TEST(AssetLibrary, RefusesWithTheReason) {
    struct Case {
        AssetKind kind;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {AssetKind::Sprite, "ui/missing.png", "ui/missing.png: file not found"},
        {AssetKind::Sprite, "scenes/build.json", "a sprite must be a .png file"},
        {AssetKind::Sprite, "../assets/ui/box.png", "is not a path under assets/"},
        {AssetKind::Mesh, "meshes/car.glb", "no loader for mesh assets"},
    };
    AssetLibrary library(testing::testData("scenes-good/assets"));
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(collect(library.get(c.kind, c.path), error), nullptr) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST(AssetLibrary, AddedLoaderServesItsKind) {
    AssetLibrary library(testing::testData("scenes-good/assets"));
    int loads = 0;
    library.setLoader(AssetKind::Font, [&](AssetLibrary&, const std::string&) -> DataResult<std::unique_ptr<Asset>> {
        ++loads;
        return std::make_unique<Asset>();
    });
    std::string error;
    Asset* font = collect(library.get(AssetKind::Font, "fonts/ui.ttf"), error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->path, "fonts/ui.ttf");
    collect(library.get(AssetKind::Font, "fonts/ui.ttf"), error);
    EXPECT_EQ(loads, 1);
}
}  // namespace
}  // namespace tarla
