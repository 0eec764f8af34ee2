// The finish panel of the shipped levels: the level's time, and the next-level button that opens
// the level the finish has just unlocked, selected the way its menu button selects it.
#include "EngineRig.h"
#include "app/GameComponents.h"
#include <gtest/gtest.h>
#include <map>
#include "TempDir.h"
#include "TestData.h"
#include "flow/FinishSummary.h"
#include "shared/ui/UiRect.h"
#include "flow/kaza.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/BoxCollider.h"
#include "shared/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "Collect.h"

namespace tarla {
namespace {
using Store = std::map<std::string, int>;

// Brings the vehicle to the finish of shipped levels and checks the panel, the unlocked level and
// the stored best time. A test seeds the store and loads a level with open, lets frames pass as
// driving time, then calls reachFinish and reads the UI and the store. The store file belongs to
// the test and not to the engine, so a second open in the same test finds what the first run
// saved.
class FinishPanelTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    void SetUp() override { Log::setEcho(false); }
    // Before the store's folder goes.
    void TearDown() override { stop(); }

    void open(const std::string& level, const Store& seed) {
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        config.prefsPath = dir_.file("prefs.db");
        make(config, [](Engine& e) { registerGameComponents(e); });
        // After the engine is made, so that the writes reach its store, and before the level
        // loads, so that its scripts find them. Only the named keys are overwritten; others from
        // an earlier open stay.
        for (auto& [k, v] : seed) Prefs::writeInt(k, v);
        load(level);
        frame();
    }
    // The vehicle enters the level's finish volume, as the physics world reports it.
    void reachFinish(const std::string& finishPath) {
        // The trigger is called directly, so the vehicle need not drive there; the frame after it
        // lets the game act on the finish.
        object("Vehicle").findComponent<kaza>()->triggerEnter(*object(finishPath).findComponent<BoxCollider>());
        frame();
    }
    // press returns an empty string on success and otherwise text that the failure message shows.
    void pressOn(const std::string& element) { ASSERT_EQ(press(element), ""); }
    Store store() const {
        // Holds only keys the store really has: at() throws for a key never written, and count()
        // tells a missing key from one set to 0.
        Store s;
        for (auto& [k, v] : engine_->prefs()->list()) s[k] = v;
        return s;
    }

    testing::TempDir dir_;
};

TEST_F(FinishPanelTest, NextLevelButtonOpensTheLevelTheFinishUnlocked) {
    open("level3", {{"level3", 1}, {"level3on", 1}});
    for (int i = 0; i < 90; ++i) frame();  // a second and a half of driving
    EXPECT_FALSE(isVisible(object("FinishPanel/NextLevelButton")));
    reachFinish("FarmWorld/Level3Objects/Finish");
    ASSERT_TRUE(isVisible(object("FinishPanel/NextLevelButton")));
    EXPECT_LT(object("FinishPanel/OkButton").findComponent<UiRect>()->position.x, 0.0f) << "beside the next button";
    const std::string time = object("FinishPanel/TimeLabel").findComponent<Text>()->text;
    // Only the start is compared: 90 frames are about 1.5 seconds, so the whole second is sure
    // while the digits after the point are left open.
    EXPECT_EQ(time.rfind("Süre: 0:01.", 0), 0u) << time;
    EXPECT_EQ(store().at("level4"), 1);
    pressOn("NextLevelButton");
    // The scene is checked after a frame, since the press alone need not have changed it yet.
    frame();
    ASSERT_EQ(engine_->scene()->name(), "level4");
    Store s = store();
    EXPECT_EQ(s.at("level4on"), 1) << "selected as its menu button selects it, so its group shows";
    EXPECT_EQ(s.at("level3on"), 0);
    EXPECT_EQ(s.count("level5"), 0u) << "nothing else unlocked";
    EXPECT_TRUE(object("FarmWorld/Level4Objects").activeFlag()) << "the content switch shows level 4's group";
}

TEST_F(FinishPanelTest, AFinishKeepsTheBestTimeAndTheMenuMarksTheFinishedLevels) {
    auto finishAfter = [&](int frames) {
        engine_.reset();
        // The seed leaves out level3best, so the best time of an earlier call survives in the file
        // and the next finish is measured against it.
        open("level3", {{"level2", 1}, {"level3", 1}, {"level3on", 1}, {"level5best", -3}});
        for (int i = 0; i < frames; ++i) frame();
        reachFinish("FarmWorld/Level3Objects/Finish");
        return store().at("level3best");
    };
    const int first = finishAfter(90);
    // 90 frames at 60 a second are 1500 ms. The margin of 50 ms, about three frames, leaves room
    // for the frames that open and reachFinish add.
    EXPECT_NEAR(first, 1500, 50) << "whole milliseconds of the drive";
    EXPECT_EQ(finishAfter(300), first) << "a slower finish keeps the best";
    const int faster = finishAfter(30);
    EXPECT_LT(faster, first);
    EXPECT_NEAR(faster, 500, 50);

    engine_.reset();
    // An empty seed: the menu shows what the three runs left in the store.
    open("menu", {});
    auto band = [&](int n) { return "Canvas/LevelGrid/LevelButton" + std::to_string(n) + "/Finished"; };
    struct Case {
        int level;
        const char* says;  // nullptr: no band
    };
    // Kept in a variable because the case for level 3 holds a pointer into it for the whole loop.
    const std::string fasterText = FinishSummary::timeText(float(faster) / 1000.0f);
    // Levels 1 and 2 have no best time, but the level after each is unlocked, so they count as
    // finished. Level 3 shows its time. Level 4 is unlocked but not finished, the -3 seeded for
    // level 5 is no valid time, and level 25 was never touched.
    for (const Case c : {Case{1, "Bitti"}, Case{2, "Bitti"}, Case{3, fasterText.c_str()}, Case{4, nullptr},
                         Case{5, nullptr}, Case{25, nullptr}}) {
        SCOPED_TRACE(c.level);
        ASSERT_EQ(isVisible(object(band(c.level))), c.says != nullptr);
        if (c.says) {
            EXPECT_EQ(object(band(c.level) + "/BestTime").findComponent<Text>()->text, c.says);
        }
    }
    EXPECT_EQ(fasterText.rfind("0:00.", 0), 0u) << fasterText;
}

TEST_F(FinishPanelTest, TheLastLevelHasNoNextLevel) {
    open("level25", {{"level25", 1}, {"level25on", 1}});
    reachFinish("Finish");
    EXPECT_TRUE(isVisible(object("FinishPanel/OkButton")));
    EXPECT_FALSE(isVisible(object("FinishPanel/NextLevelButton")));
    // Zero is the middle; with a next-level button beside it, as in the level 3 test, the position
    // is below zero.
    EXPECT_EQ(object("FinishPanel/OkButton").findComponent<UiRect>()->position.x, 0.0f)
        << "the lone menu button stands in the middle";
}
}  // namespace
}  // namespace tarla
