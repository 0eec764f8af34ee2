// A number no double holds (1e999, -123123e100000) in any data file the game reads: a clear
// error naming the file and the line, never an exception out of the reader.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "platform/physics/PhysicsSettingsFile.h"
#include "platform/runtime/BuildList.h"
#include "platform/runtime/SettingsFile.h"
#include "shared/Log.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::HostileTree;

DataErrors fromAsset(bool loaded, const DataError& e) {
    if (loaded) return {};
    return {DataError{e.file, e.where, 0, e.message}};
}

struct Reader {
    const char* name;
    const char* file;  // under assets/
    const char* text;  // the overflowing number is on its second line
    std::function<DataErrors(HostileTree&)> read;
};
void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

const Reader readers[] = {
    {"scene", "scenes/s.json", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
     [](HostileTree& t) {
         DataErrors e;
         collect(t.engine().loader().loadFile("scenes/s.json", "s", 0), e);
         return e;
     }},
    {"prefab", "prefabs/p.json", "{\"name\": \"P\",\n \"scale\": [1, -123123e100000, 1]}",
     [](HostileTree& t) {
         DataErrors e;
         collect(t.engine().loader().checkPrefab("prefabs/p.json"), e);
         return e;
     }},
    {"build list", "scenes/build.json", "{\"scenes\":\n [\"s\", 1e999]}",
     [](HostileTree& t) {
         DataErrors e;
         BuildList list;
         collect(list.load(t.root()), e);
         return e;
     }},
    {"physics settings", "settings/physics.json", "{\"layers\": [\"Default\"],\n \"gravity\": [0, -1e999, 0]}",
     [](HostileTree& t) {
         DataErrors e;
         PhysicsSettings s;
         collect(loadPhysicsSettings(t.root()), s, e);
         return e;
     }},
    {"material", "materials/m.json", "{\"shader\": \"shaders/none.json\",\n \"queue\": 1e999}",
     [](HostileTree& t) {
         gles::AssetCache cache(t.root());
         DataError e;
         return fromAsset(collect(cache.material("materials/m.json"), e) != nullptr, e);
     }},
    {"shader", "shaders/s.json", "{\"name\": \"S\",\n \"queue\": -123123e100000}",
     [](HostileTree& t) {
         gles::AssetCache cache(t.root());
         DataError e;
         return fromAsset(collect(cache.shader("shaders/s.json"), e) != nullptr, e);
     }},
    {"render texture", "textures/t.json", "{\"width\": 4,\n \"height\": 1e999}",
     [](HostileTree& t) {
         gles::AssetCache cache(t.root());
         DataError e;
         return fromAsset(collect(cache.texture("textures/t.json"), e) != nullptr, e);
     }},
};

class OverflowingNumberTest : public ::testing::TestWithParam<Reader> {};

TEST_P(OverflowingNumberTest, IsAnErrorWithFileAndLine) {
    HostileTree tree;
    tree.write(GetParam().file, GetParam().text);
    DataErrors errors;
    ASSERT_NO_THROW(errors = GetParam().read(tree));
    const DataError* e = HostileTree::find(errors, "number overflow");
    ASSERT_NE(e, nullptr) << HostileTree::all(errors);
    EXPECT_EQ(e->file, GetParam().file);
    // The runtime's readers give the line as a number, the renderer's as "line 2, column N".
    EXPECT_TRUE(e->line == 2 || e->where.rfind("line 2, column ", 0) == 0) << e->text();
}

INSTANTIATE_TEST_SUITE_P(Readers, OverflowingNumberTest, ::testing::ValuesIn(readers),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n) c = c == ' ' ? '_' : c;
                             return n;
                         });

// The settings file is the player's: one with such a number is moved aside (as any malformed one)
// and the game starts on the defaults, instead of failing every start until it is deleted.
TEST(OverflowingNumberSettings, MovesTheFileAsideAndUsesTheDefaults) {
    HostileTree tree;
    const std::string file = tree.write("../config/settings.json", "{\"mute\": true,\n \"volume\": 1e999}\n");
    Log::clear();
    std::unique_ptr<SettingsFile> settings;
    ASSERT_NO_THROW(settings = std::make_unique<SettingsFile>(file));
    EXPECT_EQ(settings->settings().mute, GameSettings{}.mute) << "the defaults, not half the file";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(file + ".bad"));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find(file + ":2: malformed JSON: number overflow"), std::string::npos)
        << Log::lines()[0].text;
}

// Numbers that parse but do not fit the float they are read into.
TEST(OverflowingNumberSettings, AValuePastAFloatIsMalformedToo) {
    HostileTree tree;
    const std::string file = tree.write("../config/settings.json", "{\"volume\": 1e300}\n");
    SettingsFile settings(file);
    EXPECT_EQ(settings.settings().volume, GameSettings{}.volume);
    EXPECT_TRUE(std::filesystem::exists(file + ".bad"));
}
}  // namespace
}  // namespace tarla
