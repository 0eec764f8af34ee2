// Faults in scene and prefab files: every one is reported with the file it is in and the JSON
// pointer of the bad value (and the line, for JSON the parser cannot read), and the scene is not
// built. The scenes are under tests/data/scenes-broken and use only the game's own component types,
// so `tarla check-scenes` reports the same faults (tests/app).
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "TestData.h"
#include "flow/FlowComponents.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneLoader.h"
#include "shared/Scene.h"
#include "Collect.h"

namespace tarla {
namespace {
// Loads scenes with known faults and compares the reported errors with a table. Each row of the
// table names a scene and its full list of faults, and one parameterized test loads the scene,
// expects no result and looks for each fault by file, pointer, line and part of the message. The
// remaining tests check a prefab on its own, the order in which faults are reported, and how an
// error is turned into text. Apart from the text test, they go through a SceneLoader built on a
// component registry and an asset library.
struct Expected {
    std::string file;      // empty: the scene file itself
    std::string jsonPath;
    // Set only in the rows where the JSON cannot be parsed, which have no pointer; the rows with a
    // pointer have 0 here.
    int line;
    std::string message;   // a part of the message
};

struct BrokenScene {
    std::string scene;
    std::vector<Expected> errors;  // all of them, in any order
};

// GoogleTest prints the parameter of a failed test with this operator; without it the output would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BrokenScene& s) { return os << s.scene; }

std::string dump(const DataErrors& errors) {
    std::string s;
    for (const DataError& e : errors) s += "  " + e.text() + "\n";
    return s;
}

// EngineScope is a base class, so it is set up before the members below and torn down after them.
class SceneLoaderErrorTest : public ::testing::TestWithParam<BrokenScene>, protected tarla::testing::EngineScope {
protected:
    // The types are registered after loader_ has been given registry_, so the tests depend on the
    // loader seeing what is added to the registry later.
    SceneLoaderErrorTest() : assets_(testing::testData("scenes-broken/assets")), loader_(registry_, assets_) {
        registerEngineComponents(registry_);
        registerFlowComponents(registry_);
    }
    // Members are built in the order they are declared, not in the order of the initializer list.
    // loader_ has to stay last because its constructor takes the other two.
    ComponentRegistry registry_;
    AssetLibrary assets_;
    SceneLoader loader_;
};

TEST_P(SceneLoaderErrorTest, NamesFileAndPlaceOfEveryFault) {
    const BrokenScene& c = GetParam();
    const std::string sceneFile = "scenes/" + c.scene + ".json";
    DataErrors errors;
    std::unique_ptr<Scene> scene = collect(loader_.load(c.scene, 0), errors);
    EXPECT_EQ(scene, nullptr) << "a scene with faults must not be built";
    // The loop below only looks for the faults it wants, so this count is what catches an extra
    // one that was reported but is not in the row.
    EXPECT_EQ(errors.size(), c.errors.size()) << "got:\n" << dump(errors);
    for (const Expected& want : c.errors) {
        // Only the prefab_loop row names a file of its own; in the other rows the fault is
        // expected in the scene file.
        const std::string file = want.file.empty() ? sceneFile : want.file;
        bool found = false;
        // File, pointer and line must be equal, but the message only has to contain the wanted
        // part. The position in the list does not matter.
        for (const DataError& e : errors)
            found = found || (e.file == file && e.where == want.jsonPath && e.line == want.line &&
                              e.message.find(want.message) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << file << ":" << want.line << ": " << want.jsonPath << ": ..."
                           << want.message << "...\ngot:\n" << dump(errors);
    }
}

// These are std::string and not plain literals so that + can join them: kit + "/loadcanvas" gives
// "/objects/0/components/0/loadcanvas".
const std::string kit = "/objects/0/components/0";                     // the LevelKilitSistemi
const std::string playButton = "/objects/2/children/0/components/1";  // unknown_operation's Button
const std::string tile = "/objects/0/children/0";                     // override_missing_child's instance

// A row with several faults also shows that the loader carries on after the first: wrong_types has
// one fault in each of objects 0 to 10. What a row leaves out must load without complaint, such as
// call 0 of onPress in unknown_operation. In a JSON pointer "~1" stands for a slash inside a key,
// so "/overrides/Label~1Icon" is the key "Label/Icon", and the double slash in
// "/overrides//Button" is an empty key, the root of the prefab. The scene name becomes the test
// name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneLoaderErrorTest,
    ::testing::Values(
        BrokenScene{"truncated", {{"", "", 9, "malformed JSON"}}},
        BrokenScene{"syntax_error", {{"", "", 5, "malformed JSON"}}},
        BrokenScene{"unknown_type", {{"", "/objects/0/children/0/components/1/type", 0, "unknown component type \"Buton\""}}},
        BrokenScene{"unknown_field", {{"", "/objects/0/children/0/components/0/sise", 0, "unknown field \"sise\" of component UiRect"}}},
        BrokenScene{"wrong_types",
                    {{"", "/objects/0/components/0/fontSize", 0, "expected a number, found string"},
                     {"", "/objects/1/components/0/sortOrder", 0, "expected an integer, found number"},
                     {"", "/objects/2/components/0/blocksPointer", 0, "expected true or false, found string"},
                     {"", "/objects/3/components/0/text", 0, "expected a string, found number"},
                     {"", "/objects/4/components/0/size", 0, "expected an array of 2 numbers"},
                     {"", "/objects/5/components/0/pivot/1", 0, "expected a number, found string"},
                     {"", "/objects/6/components/0/onPress", 0, "expected an array, found object"},
                     {"", "/objects/7/components/0/sprite", 0, "expected an asset path, found number"},
                     {"", "/objects/8/components/0/loadcanvas", 0, "expected an object path, found number"},
                     {"", "/objects/9/active", 0, "expected true or false, found number"},
                     {"", "/objects/10/position", 0, "expected an array of 3 numbers"}}},
        BrokenScene{"broken_reference",
                    {{"", kit + "/Leveller/1", 0, "reference \"Canvas/Two\" names no object in this scene"},
                     {"", kit + "/loadcanvas", 0, "reference \"LoadingPanl\" names no object in this scene"},
                     {"", "/objects/1/children/1/components/2/onPress/0/target", 0, "reference \"Menuu\" names no object"},
                     {"", "/objects/3/components/1/sprite", 0, "ui/nothere.png: file not found"}}},
        BrokenScene{"missing_component",
                    {{"", kit + "/Leveller/1", 0, "object \"Canvas/Label\" has no Image component"},
                     {"", kit + "/loadcanvas", 0, "object \"Canvas/One\" has no Panel component"},
                     {"", "/objects/1/children/2/components/1/onPress/0/target", 0,
                      "object \"Canvas/Label\" has no LevelKilitSistemi component"}}},
        BrokenScene{"unknown_operation",
                    {{"", playButton + "/onPress/1/call", 0, "LevelKilitSistemi has no operation \"levelAc\""},
                     {"", playButton + "/onPress/2/component", 0, "unknown component type \"LevelKilitSistem\""},
                     {"", playButton + "/onPress/3/arg", 0, "LevelKilitSistemi.exitt takes no argument"},
                     {"", playButton + "/onPress/4/when", 0, "unknown key \"when\" of a call"},
                     {"", playButton + "/onPress/5", 0, "a call needs \"component\" and \"call\""}}},
        // The fault is the scene's: it names a prefab that is not there.
        // Named where the scene refers to it, not as a file of its own.
        BrokenScene{"unknown_prefab", {{"", "/objects/0/children/1/prefab", 0, "prefabs/Tyle.json"}}},
        // ../outside.json exists and would load: the refusal must come before any file is read.
        BrokenScene{"unsafe_paths",
                    {{"", "/objects/0/prefab", 0, "\"../outside.json\" is not a path under assets/"},
                     {"", "/objects/1/prefab", 0, "\"prefabs/../../outside.json\" is not a path under assets/"},
                     {"", "/objects/2/prefab", 0, "\"/tmp/outside.json\" is not a path under assets/"},
                     {"", "/objects/3/prefab", 0, "is not a path under assets/"},
                     {"", "/objects/4/components/1/sprite", 0, "\"../assets/ui/box.png\" is not a path under assets/"},
                     {"", "/objects/5/components/1/sprite", 0, "\"/ui/box.png\" is not a path under assets/"}}},
        BrokenScene{"override_missing_child",
                    {{"", tile + "/overrides/Labl", 0, "the prefab has no object \"Labl\""},
                     {"", tile + "/overrides/Label~1Icon", 0, "the prefab has no object \"Label/Icon\""},
                     {"", tile + "/overrides//Button", 0, "object \"Canvas/Tile1\" has no Button component to override"}}},
        BrokenScene{"prefab_loop", {{"prefabs/Loop.json", "/children/0/prefab", 0, "prefabs nest deeper than"}}}),
    [](const auto& info) { return info.param.scene; });

// check-scenes also builds each prefab on its own.
TEST(SceneLoaderErrors, PrefabCheckReportsAPrefabThatContainsItself) {
    // There is no fixture here, so the scope is a local declared first; locals are destroyed in
    // reverse, which keeps it alive until the loader, assets and registry are gone.
    tarla::testing::EngineScope scope;
    ComponentRegistry registry;
    registerEngineComponents(registry);
    AssetLibrary assets(testing::testData("scenes-broken/assets"));
    SceneLoader loader(registry, assets);
    DataErrors errors;
    EXPECT_FALSE(collect(loader.checkPrefab("prefabs/Loop.json"), errors));
    // The prefab nests itself until the depth limit, yet the fault must be reported once and not
    // once per level. ASSERT stops the test here because the next lines read errors[0].
    ASSERT_EQ(errors.size(), 1u) << dump(errors);
    EXPECT_EQ(errors[0].file, "prefabs/Loop.json");
    EXPECT_EQ(errors[0].where, "/children/0/prefab");
    errors.clear();
    // The counterpart: a prefab that does not contain itself passes the same check on the same
    // loader.
    EXPECT_TRUE(collect(loader.checkPrefab("prefabs/Tile.json"), errors)) << dump(errors);
}

// Faults of building come in file order; references wait for the whole tree, so theirs follow,
// in the order they were read, even when they stand earlier in the file.
TEST_F(SceneLoaderErrorTest, ReferenceFaultsFollowTheFaultsOfBuildingInReadOrder) {
    // Objects 1, 2 and 4 have faults that building finds by itself: a short size, an unknown key
    // and a number as text. Objects 0 and 3 have faults in references: a missing target, and an
    // unknown operation on a target that does exist. Run with TEST_F, this test has no parameter
    // and must not call GetParam().
    const std::string text = R"({"objects": [
        {"name": "Menu", "components": [{"type": "LevelKilitSistemi", "loadcanvas": "Nope"}]},
        {"name": "A", "components": [{"type": "UiRect", "size": [1]}]},
        {"name": "B", "colour": 1},
        {"name": "C", "components": [{"type": "Button", "onPress": [{"target": "Menu", "component": "LevelKilitSistemi", "call": "nope"}]}]},
        {"name": "D", "components": [{"type": "Text", "text": 3}]}]})";
    DataErrors errors;
    EXPECT_EQ(collect(loader_.loadText(text, "scenes/inline.json", "inline", 0), errors), nullptr);
    std::vector<std::string> places;
    for (const DataError& e : errors) places.push_back(e.where);
    // Building gives 1, 2, 4, and the references then add 0, 3. A loader that checked references
    // while reading would give 0, 1, 2, 3, 4, but it could not yet know about objects further
    // down.
    EXPECT_EQ(places, (std::vector<std::string>{"/objects/1/components/0/size", "/objects/2/colour",
                                                "/objects/4/components/0/text", "/objects/0/components/0/loadcanvas",
                                                "/objects/3/components/0/onPress/0/call"}))
        << dump(errors);
}

TEST(SceneLoaderErrors, ErrorTextCarriesFileLineAndPath) {
    tarla::testing::EngineScope scope;
    // A line of 0 is left out of the text, and so is an empty pointer in the second case. The
    // extra parentheses are needed because the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ((DataError{"scenes/menu.json", "/objects/2/components/0/type", 0, "unknown component type \"Buton\""}.text()),
              "scenes/menu.json: /objects/2/components/0/type: unknown component type \"Buton\"");
    EXPECT_EQ((DataError{"scenes/menu.json", "", 12, "malformed JSON: x"}.text()), "scenes/menu.json:12: malformed JSON: x");
}
}  // namespace
}  // namespace tarla
