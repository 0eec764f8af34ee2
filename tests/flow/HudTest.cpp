// The driving HUD and the menu's locked-level note on the shipped scenes, as the player meets
// them: the figures follow the vehicle, a refused stop says why, the wheel shows the steering
// whatever gives it, the task line counts down, and a locked level's press says it is locked.
#include "EngineScope.h"
#include "EngineRig.h"
#include "app/GameComponents.h"
#include <gtest/gtest.h>
#include <map>
#include "TempDir.h"
#include "TestData.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "platform/runtime/StorePrefs.h"
#include "platform/ui/UiSystem.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/Rigidbody.h"
#include "shared/ui/Text.h"
#include "flow/FreeVehicles.h"
#include "flow/LockedLevelNote.h"
#include "vehicle/ArabaScript.h"
#include "Collect.h"

namespace tarla {
namespace {
class HudTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    void SetUp() override { Log::setEcho(false); }
    // Before the stores' folder goes.
    void TearDown() override { stop(); }

    void open(const std::string& scene, const std::map<std::string, int>& seed = {}) {
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        // A store of its own per scene opened: what an earlier open selected must not leak in.
        config.prefsPath = dir_.file(scene + "-prefs.db");
        make(config, [](Engine& e) { registerGameComponents(e); });
        for (auto& [k, v] : seed) Prefs::writeInt(k, v);
        load(scene);
        frame();
    }
    void frame(int n = 1) { frames(n); }
    void act(const std::string& steps) { ASSERT_EQ(play(steps, "hud-test"), ""); }
    std::string text(const std::string& path) { return object(path).findComponent<Text>()->text; }
    bool shown(const std::string& path) { return isVisible(object(path)); }
    ArabaScript& car() { return *object("Vehicle").findComponent<ArabaScript>(); }
    void startEngine() {
        act("{\"press\": \"StartEngineButton\"}\n");
        frame(150);
        ASSERT_TRUE(car().ArabaCalisiyorMu());
    }

    testing::TempDir dir_;
};

TEST_F(HudTest, FiguresFollowTheVehicleAndARefusedStopSaysWhy) {
    open("level1");
    EXPECT_EQ(text("HudPanel/LevelLabel"), "Seviye 1");
    EXPECT_EQ(text("HudPanel/EngineLabel"), "Motor kapalı");
    act("{\"press\": \"StartEngineButton\"}\n");
    EXPECT_EQ(text("HudPanel/EngineLabel"), "Motor çalıştırılıyor...");
    frame(150);
    EXPECT_EQ(text("HudPanel/EngineLabel"), "Motor çalışıyor");
    object("Vehicle").findComponent<Rigidbody>()->velocity = vec3(0, 0, 12.5f);
    frame();
    EXPECT_EQ(text("HudPanel/SpeedLabel"), "45 km/sa");
    EXPECT_FALSE(shown("HudPanel/HintLabel"));
    act("{\"press\": \"StopEngineButton\"}\n");
    EXPECT_TRUE(car().ArabaCalisiyorMu()) << "too fast to stop";
    ASSERT_TRUE(shown("HudPanel/HintLabel"));
    EXPECT_EQ(text("HudPanel/HintLabel"), "Durdurmak için önce yavaşla");
    frame(160);
    EXPECT_FALSE(shown("HudPanel/HintLabel")) << "the hint goes after a few seconds";
    object("Vehicle").findComponent<Rigidbody>()->velocity = vec3(0.0f);
    act("{\"press\": \"StopEngineButton\"}\n");
    EXPECT_FALSE(car().ArabaCalisiyorMu());
    EXPECT_FALSE(shown("HudPanel/HintLabel")) << "a stop that works needs no hint";
    EXPECT_EQ(text("HudPanel/EngineLabel"), "Motor kapalı");
}

TEST_F(HudTest, TheOnScreenWheelTurnsWithTheKeys) {
    open("level1");
    startEngine();
    // The wheel as it would stand had the player turned it by hand to the same steering.
    auto showsSteering = [&](float steering) {
        const quat shown = object("HudPanel/SteeringWheel").transform().localRotation;
        const quat wanted = quatFromEulerDegrees(vec3(0, 0, -steering * 200.0f));
        return std::abs(glm::dot(shown, wanted)) > 0.9999f;
    };
    EXPECT_TRUE(showsSteering(0.0f));
    act("{\"key\": \"left\", \"down\": true}\n");
    frame(30);
    EXPECT_LT(car().steeringInput(), -0.5f);
    EXPECT_TRUE(showsSteering(car().steeringInput())) << "the keys turn the on-screen wheel";
    act("{\"key\": \"left\", \"down\": false}\n{\"key\": \"right\", \"down\": true}\n");
    frame(60);
    EXPECT_GT(car().steeringInput(), 0.5f);
    EXPECT_TRUE(showsSteering(car().steeringInput()));
}

TEST_F(HudTest, TheTaskLineCountsTheWheatLoadingAndTheMarkers) {
    open("level5", {{"level5", 1}, {"level5on", 1}});
    ASSERT_TRUE(shown("HudPanel/TaskLabel"));
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Kalan işaret: 5");
    object("FarmWorld/Level5Objects/Marker1").setActive(false);  // passed: it hides and shows the next
    object("FarmWorld/Level5Objects/Marker2").setActive(true);
    frame();
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Kalan işaret: 4");

    open("level3", {{"level3", 1}, {"level3on", 1}});
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Yükleme alanına git: 10 sn\nKalan işaret: 1");
}

TEST_F(HudTest, ALockedLevelPressShowsANoteAndAnOpenOneDoesNot) {
    open("menu");
    EXPECT_FALSE(shown("LockedNote/Note"));
    act("{\"press\": \"LevelButton9\"}\n");
    ASSERT_TRUE(shown("LockedNote/Note"));
    EXPECT_EQ(text("LockedNote/Note"), "Seviye 9 kilitli: önce Seviye 8'i bitir");
    std::map<std::string, int> store;
    for (auto& [k, v] : engine_->prefs()->list()) store[k] = v;
    EXPECT_EQ(store.size(), 29u) << "only the selection flags were written";
    EXPECT_EQ(store.count("level9"), 0u);
    frame(160);
    EXPECT_FALSE(shown("LockedNote/Note"));
    Prefs::writeInt("level9", 1);
    auto& note = *object("LockedNote").findComponent<LockedLevelNote>();
    // An open level, no level, a free vehicle's scene: none is a locked level.
    const std::string notLocked[] = {"level1", "level9", "level26", std::string(freeVehicles[0].scene)};
    for (const std::string& open : notLocked) {
        note.Show(open);
        EXPECT_FALSE(shown("LockedNote/Note")) << open;
    }
}
}  // namespace
}  // namespace tarla
