// The level select screen as the player meets it: the shipped menu scene run through the engine,
// with a fresh preferences store on a temp file, pressed the way a player presses.
#include "EngineRig.h"
#include "app/GameComponents.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include "TempDir.h"
#include "TestData.h"
#include "flow/FreeVehicles.h"
#include "flow/LevelKilitSistemi.h"
#include "platform/runtime/Dump.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Log.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/SceneRequests.h"
#include "Collect.h"
#include "shared/ui/Text.h"

namespace tarla {
// How a free vehicle shows in test messages (found beside FreeVehicle).
void PrintTo(const FreeVehicle& v, std::ostream* os) { *os << v.scene; }

namespace {
using Store = std::map<std::string, int>;

const char* const refusal = "level açık değil";

// The 29 selection flags, all 0 but the one selected.
Store selectionFlags(const std::string& selected) {
    Store s;
    for (int n = 1; n <= 25; ++n) s["level" + std::to_string(n) + "on"] = 0;
    for (const FreeVehicle& v : freeVehicles) s["level" + std::string(v.scene) + "on"] = 0;
    s.at(selected) = 1;
    return s;
}

class MenuTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        stop();
        Log::clear();
    }

    // Opens the menu on a store holding `seed`, and runs its first frame.
    void open(const Store& seed = {}, const std::string& assets = testing::shippedAssets()) {
        EngineConfig config;
        config.assetsRoot = assets;
        config.prefsPath = dir_.file("prefs.db");
        // Every type of the game: the buttons open the level and vehicle scenes.
        make(config, [](Engine& e) { registerGameComponents(e); });
        for (auto& [key, value] : seed) Prefs::writeInt(key, value);
        load("menu");
        frame();
        Log::clear();
    }
    // A pointer press and release on the element's centre, as a play script does it.
    void pressOn(const std::string& element) { ASSERT_EQ(press(element), ""); }

    Store store() const {
        Store s;
        for (auto& [k, v] : engine_->prefs()->list()) s[k] = v;
        return s;
    }
    int logCount(const std::string& text) const {
        int n = 0;
        for (const Log::Line& l : Log::lines()) n += l.text == text;
        return n;
    }
    int linesContaining(const std::string& text) const {
        int n = 0;
        for (const Log::Line& l : Log::lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // The sprite the dump shows on each object that has one.
    std::map<std::string, std::string> dumpedSprites() {
        std::map<std::string, std::string> out;
        const nlohmann::json dump = nlohmann::json::parse(dumpText(*engine_));
        for (const auto& o : dump["objects"])
            if (o.contains("sprite")) out[o["path"]] = o["sprite"];
        return out;
    }
    bool loadingPanelShown() { return isVisible(*engine_->scene()->find("LoadingPanel/Shade")); }
    LevelKilitSistemi& screen() { return *engine_->scene()->find("Menu")->findComponent<LevelKilitSistemi>(); }
    void call(const std::string& operation, const std::string& argument = "") {
        const OperationInfo* op = screen().type().findOperation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->call(screen(), argument);
    }

    testing::TempDir dir_;
};

TEST_F(MenuTest, LockedLevelButtonOnAFreshStoreSelectsButDoesNotOpen) {
    open();
    pressOn("LevelButton9");
    EXPECT_EQ(engine_->scene()->name(), "menu");
    EXPECT_EQ(logCount(refusal), 1);
    EXPECT_EQ(store(), selectionFlags("level9on")) << "all 29 flags written, only level9on set; no unlock flag";
    EXPECT_FALSE(loadingPanelShown());
    frame();
    EXPECT_EQ(engine_->scene()->name(), "menu") << "no load at the end of the frame either";
    EXPECT_EQ(logCount(refusal), 1);
    for (const Log::Line& l : Log::lines()) EXPECT_NE(l.level, Log::Level::Error) << l.text;
}

TEST_F(MenuTest, FreshStoreShowsTheLockOnLevelsTwoToTwentyFive) {
    open();
    const auto sprites = dumpedSprites();
    EXPECT_EQ(sprites.at("Canvas/LevelGrid/LevelButton1"), "level_button");
    for (int n = 2; n <= 25; ++n)
        EXPECT_EQ(sprites.at("Canvas/LevelGrid/LevelButton" + std::to_string(n)), "lock") << "level " << n;
    EXPECT_FALSE(loadingPanelShown()) << "hidden when the screen starts";
    EXPECT_TRUE(store().empty()) << "showing the screen writes nothing";
}

struct Progress {
    const char* name;
    Store seed;
    std::set<int> open;  // buttons without the lock
};
// How the case shows in test names.
void PrintTo(const Progress& v, std::ostream* os) { *os << v.name; }

class MenuLockTest : public MenuTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(MenuLockTest, OnlyLevelsWhoseFlagReadsOneAreOpen) {
    open(GetParam().seed);
    const auto sprites = dumpedSprites();
    for (int n = 1; n <= 25; ++n) {
        const bool open = GetParam().open.count(n) > 0;
        EXPECT_EQ(sprites.at("Canvas/LevelGrid/LevelButton" + std::to_string(n)), open ? "level_button" : "lock")
            << "level " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, MenuLockTest,
    ::testing::Values(Progress{"Level3Unlocked", {{"level3", 1}}, {1, 3}},
                      Progress{"TwoIsNotOne", {{"level5", 2}}, {1}},
                      Progress{"MinusOneIsNotOne", {{"level5", -1}}, {1}},
                      Progress{"GapsAllowed", {{"level2", 1}, {"level4", 1}, {"level25", 1}}, {1, 2, 4, 25}},
                      Progress{"Level1FlagMeansNothing", {{"level1", 0}, {"level26", 1}}, {1}},
                      Progress{"SelectionFlagsAreNotUnlocks", {{"level7on", 1}}, {1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MenuTest, LevelAcIgnoresNamesThatAreNoLevel) {
    open({{"level3", 1}});
    const Store before = store();
    for (const char* name : {"level26", "crysler", "", "Level3", "level3 ", "level0", "level"}) {
        call("LevelAc", name);
        EXPECT_FALSE(sceneRequests().loadPending) << "\"" << name << "\"";
        EXPECT_FALSE(loadingPanelShown()) << "\"" << name << "\"";
    }
    frame();
    EXPECT_EQ(engine_->scene()->name(), "menu");
    EXPECT_TRUE(Log::lines().empty()) << "not even the refusal: " << Log::lines().front().text;
    EXPECT_EQ(store(), before);
}

TEST_F(MenuTest, ARefusedLoadIsReportedOnceAndGivesTheMenuBack) {
    // The shipped assets without the lit shader of one-colour surfaces: every level's materials fail.
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(dir_.path()) / "assets";
    fs::copy(testing::shippedAssets(), assets, fs::copy_options::recursive);
    fs::remove(assets / "shaders" / "lit_colour.json");
    open({}, assets.string());
    pressOn("LevelButton1");
    EXPECT_TRUE(loadingPanelShown());
    frame();  // the load is refused at the end of the frame it was asked in; the menu sees it next frame
    frame();
    EXPECT_EQ(engine_->scene()->name(), "menu");
    EXPECT_EQ(linesContaining("scene load refused: \"level1\""), 1) << "once, however many places the shader is missing from";
    EXPECT_EQ(linesContaining("shaders/lit_colour.json"), 1);
    EXPECT_FALSE(loadingPanelShown()) << "the loading panel must not cover the menu for good";
    SceneObject& notice = *engine_->scene()->find("Canvas/LoadNotice");
    EXPECT_TRUE(isVisible(notice));
    // The menu works: its buttons take presses again (a covered one fails the press).
    pressOn("LevelButton9");
    EXPECT_EQ(store(), selectionFlags("level9on"));
    for (int i = 0; i < 5 * 60 && isVisible(notice); ++i) frame();
    EXPECT_FALSE(isVisible(notice)) << "the notice goes after a few seconds";
}

TEST_F(MenuTest, LevelAcOpensLevelOneAlwaysAndOthersWhenUnlocked) {
    struct Case {
        const char* argument;
        bool opens;
    };
    const Case cases[] = {{"level1", true}, {"level3", true}, {"level4", false}, {"level5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        open({{"level3", 1}, {"level5", 2}});
        call("LevelAc", c.argument);
        EXPECT_EQ(sceneRequests().loadPending, c.opens);
        if (c.opens) {
            EXPECT_EQ(sceneRequests().loadName, c.argument);
        }
        EXPECT_EQ(loadingPanelShown(), c.opens) << "the loading panel shows before a load";
        EXPECT_EQ(logCount(refusal), c.opens ? 0 : 1);
    }
}

class MenuVehicleTest : public MenuTest, public ::testing::WithParamInterface<FreeVehicle> {};

TEST_P(MenuVehicleTest, VehicleButtonShowsTheModelWritesItsFlagAndLoadsItsScene) {
    const std::string scene(GetParam().scene);
    open({{"level4", 1}});
    const std::string button = "VehicleButton_" + scene;
    SceneObject* label = engine_->scene()->find("Canvas/VehicleColumn/" + button + "/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->findComponent<Text>()->text, GetParam().model) << "players see the model name, not the scene's";
    call("level4");
    pressOn(button);
    Store expected = selectionFlags("level" + scene + "on");
    expected["level4"] = 1;
    EXPECT_EQ(store(), expected) << "the vehicle's flag replaces the level selection; unlocks stay";
    EXPECT_EQ(logCount(refusal), 0);
    // The vehicle scene loads at the end of the press's frame, whatever the store holds.
    EXPECT_EQ(engine_->scene()->name(), scene);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, MenuVehicleTest, ::testing::ValuesIn(freeVehicles),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MenuTest, EveryLevelButtonSelectsItsOwnLevel) {
    open();
    // Level 1 last: it opens, and the loading panel then covers the screen.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 1}) {
        SCOPED_TRACE(n);
        pressOn("LevelButton" + std::to_string(n));
        EXPECT_EQ(store(), selectionFlags("level" + std::to_string(n) + "on"));
    }
    EXPECT_EQ(logCount(refusal), 24);
}

TEST_F(MenuTest, SelectionSurvivesARestart) {
    open();
    pressOn("LevelButton9");
    engine_.reset();
    open();
    EXPECT_EQ(store(), selectionFlags("level9on"));
}

TEST_F(MenuTest, QuitButtonEndsTheGame) {
    open();
    pressOn("QuitButton");
    EXPECT_TRUE(engine_->quitRequested());
}
}  // namespace
}  // namespace tarla
