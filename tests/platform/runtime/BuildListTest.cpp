// The build list: which scene names exist, and which names a scene load refuses.
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include "TempDir.h"
#include "TestData.h"
#include "flow/FreeVehicles.h"
#include "flow/ProgressKeys.h"
#include "platform/runtime/BuildList.h"
#include "Collect.h"

namespace tarla {
namespace {
TEST(BuildList, ShippedListStartsWithTheMenuAndHasEveryScene) {
    BuildList list;
    DataErrors errors;
    ASSERT_TRUE(collect(list.load(testing::shippedAssets()), errors));
    ASSERT_EQ(list.names().size(), 31u);  // the 30 of the game and the showroom
    EXPECT_EQ(list.names()[0], "menu");
    EXPECT_EQ(list.indexOf("level1"), 1);
    EXPECT_EQ(list.indexOf("level25"), 25);
    for (const FreeVehicle& vehicle : freeVehicles) EXPECT_GE(list.indexOf(vehicle.scene), 26) << vehicle.scene;
    EXPECT_EQ(list.indexOf("Menu"), -1) << "names are exact";
}

TEST(BuildList, PastTheLevelsComeTheFreeVehiclesAndTheShowroom) {
    // A free-drive scene on the list that is no free vehicle would have no menu button, store
    // key or load operation; a free vehicle missing from it could not load.
    BuildList list;
    DataErrors errors;
    ASSERT_TRUE(collect(list.load(testing::shippedAssets()), errors));
    ASSERT_GT(list.names().size(), size_t(1 + progress::levelCount));
    std::set<std::string> listed(list.names().begin() + 1 + progress::levelCount, list.names().end());
    EXPECT_EQ(listed.erase("showroom"), 1u);
    std::set<std::string> vehicles;
    for (const FreeVehicle& vehicle : freeVehicles) vehicles.emplace(vehicle.scene);
    EXPECT_EQ(listed, vehicles);
}

TEST(BuildList, RefusesNamesNotOnTheList) {
    BuildList list;
    DataErrors errors;
    ASSERT_TRUE(collect(list.load(testing::shippedAssets()), errors));
    std::string error;
    EXPECT_TRUE(collect(list.check("level7"), error)) << error;
    for (const char* name : {"", "level26", "Menu", "scenes/menu", "../menu", "menu.json", "menu "}) {
        error.clear();
        EXPECT_FALSE(collect(list.check(name), error)) << "\"" << name << "\"";
        EXPECT_NE(error.find("scene load refused"), std::string::npos) << error;
    }
}

struct BadList {
    const char* text;
    const char* jsonPath;
    const char* message;
};
// How the case shows in test names.
void PrintTo(const BadList& v, std::ostream* os) { *os << v.text; }

class BadBuildListTest : public ::testing::TestWithParam<BadList> {};

TEST_P(BadBuildListTest, NamesThePlaceOfTheFault) {
    testing::TempDir dir;
    dir.write("scenes/build.json", GetParam().text);
    BuildList list;
    DataErrors errors;
    EXPECT_FALSE(collect(list.load(dir.path()), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/build.json");
    EXPECT_EQ(errors[0].where, GetParam().jsonPath);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].text();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BadBuildListTest,
    ::testing::Values(BadList{R"({"scenes": ["menu", 3]})", "/scenes/1", "expected a scene name"},
                      BadList{R"({"scenes": ["menu", "a/b"]})", "/scenes/1", "\"a/b\" is not a scene name"},
                      BadList{R"({"scenes": ["..", "menu"]})", "/scenes/0", "\"..\" is not a scene name"},
                      BadList{R"({"scenes": ["menu", ""]})", "/scenes/1", "\"\" is not a scene name"},
                      BadList{R"({"scenes": ["menu", "menu"]})", "/scenes/1", "listed twice"},
                      BadList{R"({"scene": ["menu"]})", "", "\"scenes\" array"},
                      BadList{R"({"scenes": ["menu",)", "", "malformed JSON"}));

TEST(BuildList, MissingFileIsReported) {
    testing::TempDir dir;
    BuildList list;
    DataErrors errors;
    EXPECT_FALSE(collect(list.load(dir.path()), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/build.json");
}
}  // namespace
}  // namespace tarla
