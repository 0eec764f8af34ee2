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
#include "shared/render/SpotLight.h"
#include "shared/ui/Image.h"
#include "shared/ui/Text.h"
#include "flow/FreeVehicles.h"
#include "flow/LockedLevelNote.h"
#include "flow/isaretilk.h"
#include "flow/meyveal.h"
#include "flow/yuklemescript.h"
#include "shared/physics/BoxCollider.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/PedalButton.h"
#include "shared/ui/UiRect.h"
#include "Collect.h"

namespace tarla {
namespace {
// Fixture for whole-scene tests: open() builds an engine on the shipped assets and loads one
// scene, then a test presses controls by play script or calls components directly, steps frames,
// and reads labels, sprites and transforms back. open() must come first, and startEngine() also
// needs a scene with a Vehicle.
class HudTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    void SetUp() override { Log::setEcho(false); }
    // Before the stores' folder goes.
    void TearDown() override { stop(); }

    // The seed is written after make(), which sets up the store, and before load(), so the scene
    // finds its flags from its first frame. The store file is named after the scene: opening one
    // scene twice in a test would reuse the file.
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
    // play() returns an empty string on success. A fatal assertion in a helper returns from the
    // helper alone, so the calling test runs on and marks its own failure too.
    void act(const std::string& steps) { ASSERT_EQ(play(steps, "hud-test"), ""); }
    std::string text(const std::string& path) { return object(path).findComponent<Text>()->text; }
    bool shown(const std::string& path) { return isVisible(object(path)); }
    // Looked up afresh on each call, so it follows the scene that is open now; a reference kept
    // from before another open() would dangle.
    ArabaScript& car() { return *object("Vehicle").findComponent<ArabaScript>(); }
    void startEngine() {
        act("{\"press\": \"StartEngineButton\"}\n");
        // 150 frames, two and a half seconds at 60 a second, let the starting phase run out; right
        // after the press the engine is still only starting.
        frame(150);
        ASSERT_TRUE(car().ArabaCalisiyorMu());
    }

    // Members are destroyed before base classes, so an engine still held by EngineRig would
    // outlive this folder and the store in it; hence the stop() in TearDown.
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
    // The figure is metres per second times 3.6: 12.5 * 3.6 = 45.
    object("Vehicle").findComponent<Rigidbody>()->velocity = vec3(0, 0, 12.5f);
    frame();
    EXPECT_EQ(text("HudPanel/SpeedLabel"), "45 km/sa");
    // Bouncing on its springs, up and down, it does not move along the road.
    object("Vehicle").findComponent<Rigidbody>()->velocity = vec3(0, 0.8f, 0);
    frame();
    // Were the vertical part counted, 0.8 * 3.6 = 2.88 would show as a speed.
    EXPECT_EQ(text("HudPanel/SpeedLabel"), "0 km/sa");
    EXPECT_FALSE(shown("HudPanel/HintLabel"));
    act("{\"press\": \"StopEngineButton\"}\n");
    // Refused although the label reads 0 km/sa: whether the engine may stop is not decided by the
    // figure on show.
    EXPECT_TRUE(car().ArabaCalisiyorMu()) << "too fast to stop";
    ASSERT_TRUE(shown("HudPanel/HintLabel"));
    EXPECT_EQ(text("HudPanel/HintLabel"), "Durdurmak için önce yavaşla");
    frame(160);
    EXPECT_FALSE(shown("HudPanel/HintLabel")) << "the hint goes after a few seconds";
    // Set to rest just before the press, so that no movement left over from the frames in between
    // gets the stop refused again.
    object("Vehicle").findComponent<Rigidbody>()->velocity = vec3(0.0f);
    act("{\"press\": \"StopEngineButton\"}\n");
    EXPECT_FALSE(car().ArabaCalisiyorMu());
    EXPECT_FALSE(shown("HudPanel/HintLabel")) << "a stop that works needs no hint";
    EXPECT_EQ(text("HudPanel/EngineLabel"), "Motor kapalı");
}

TEST_F(HudTest, TheHeadlightsButtonTurnsTheBeamOnAndOffAndSaysWhich) {
    open("level1");
    // Asks for the light itself, not the button, so the label and the beam are checked
    // independently of each other.
    auto beamLit = [&] { return SpotLight::current() != nullptr; };
    EXPECT_EQ(text("HudPanel/HeadlightsButton/Label"), "Farlar kapalı");
    play("{\"press\": \"HeadlightsButton\"}\n");
    EXPECT_EQ(text("HudPanel/HeadlightsButton/Label"), "Farlar açık");
    EXPECT_FALSE(beamLit()) << "the engine is off: the wish waits for the start";
    startEngine();
    EXPECT_TRUE(beamLit());
    EXPECT_EQ(object("HudPanel/HeadlightsButton").findComponent<Image>()->sprite->name, "lamp_on_button");
    play("{\"press\": \"HeadlightsButton\"}\n");
    EXPECT_FALSE(beamLit());
    EXPECT_EQ(text("HudPanel/HeadlightsButton/Label"), "Farlar kapalı");
    EXPECT_EQ(object("HudPanel/HeadlightsButton").findComponent<Image>()->sprite->name, "vehicle_button");
    play("{\"press\": \"HeadlightsButton\"}\n");
    EXPECT_TRUE(beamLit()) << "a third press lights them again";
}

TEST_F(HudTest, TheSpeedReadsZeroWhileTheVehicleSettlesAtRest) {
    // Dropped onto its wheels at the start, the vehicle bounces on its springs for a while; a
    // standing vehicle reads 0 throughout, with the engine off and with it running in place.
    std::vector<std::string> scenes;
    for (int n = 1; n <= 25; ++n) scenes.push_back("level" + std::to_string(n));
    for (const auto& v : freeVehicles) scenes.emplace_back(v.scene);
    for (const std::string& level : scenes) {
        SCOPED_TRACE(level);
        // For a level the seed is its unlock flag. Each pass replaces the engine, and the scene
        // name gives it a store of its own.
        open(level, {{level, 1}});
        // Three seconds, checked frame by frame, since a single flicker of the figure would be
        // missed by a check at the end.
        for (int i = 0; i < 180; ++i) {
            frame();
            ASSERT_EQ(text("HudPanel/SpeedLabel"), "0 km/sa") << "frame " << i;
        }
    }
}

TEST_F(HudTest, AfterTheEngineIsStoppedTheVehicleStaysAndReadsZero) {
    open("level1");
    startEngine();
    // The reference stays good to the end of the test because no other scene is loaded.
    Rigidbody& body = *object("Vehicle").findComponent<Rigidbody>();
    // Held back on the brake until it has nearly stopped, then stopped.
    play("{\"key\": \"down\", \"down\": true}\n");
    // Ends below 0.2 m/s, or after 600 frames if the vehicle never slows that far; in that case
    // the assertion after the stop press is there to catch it.
    for (int i = 0; i < 600 && glm::length(body.velocity) >= 0.2f; ++i) frame();
    // The stop is pressed while the brake is still held. Letting go first would leave the vehicle
    // unbraked with its engine running.
    play("{\"press\": \"StopEngineButton\"}\n{\"key\": \"down\", \"down\": false}\n");
    ASSERT_FALSE(car().ArabaCalisiyorMu());
    const float stoppedAt = object("Vehicle").transform().position().z;
    for (int i = 0; i < 240; ++i) {
        frame();
        // The first 31 frames, about half a second, are left out so that what remains of the roll
        // and the bounce can die away.
        if (i > 30) {
            ASSERT_EQ(text("HudPanel/SpeedLabel"), "0 km/sa") << "frame " << i;
        }
    }
    EXPECT_NEAR(object("Vehicle").transform().position().z, stoppedAt, 0.3f) << "no engine, no creep";
}

TEST_F(HudTest, APedalLooksPressedWhileItIsHeldOrTheKeysPressTheSameWay) {
    open("level1");
    frame();
    PedalButton& gas = *object("HudPanel/GasPedal").findComponent<PedalButton>();
    PedalButton& brake = *object("HudPanel/BrakePedal").findComponent<PedalButton>();
    const Image& gasImage = *object("HudPanel/GasPedal").findComponent<Image>();
    const UiRect& gasRect = *object("HudPanel/GasPedal").findComponent<UiRect>();
    // Copies, not references: gasImage and gasRect show the live pedal, which changes as soon as
    // it is pressed.
    const Color restColour = gasImage.color;
    const vec2 restSize = gasRect.size, restPosition = gasRect.position;
    // Takes position as the rectangle's centre, with y upwards. A pedal that shrinks must
    // therefore also move down by half the height it loses to keep this value.
    auto bottom = [&] { return gasRect.position.y - gasRect.size.y * 0.5f; };
    const float restBottom = bottom();

    // Called on the pedal directly, so it stays held across frames until pointerUp.
    gas.pointerDown(PointerEvent{});
    frame();
    EXPECT_TRUE(gas.looksPressed());
    EXPECT_LT(gasImage.color.g, restColour.g * 0.75f) << "darker";
    EXPECT_LT(gasRect.size.y, restSize.y * 0.95f) << "pushed down";
    EXPECT_NEAR(bottom(), restBottom, 0.01f) << "its foot stays where it was";
    gas.pointerUp(PointerEvent{});
    frame();
    EXPECT_FALSE(gas.looksPressed());
    // Compared exactly, as are size and position: a release has to restore the resting look, not
    // come close to it, or repeated presses would make the pedal drift.
    EXPECT_EQ(gasImage.color.g, restColour.g);
    EXPECT_EQ(gasRect.size, restSize);
    EXPECT_EQ(gasRect.position, restPosition);

    startEngine();
    play("{\"key\": \"up\", \"down\": true}\n");
    frame(2);
    EXPECT_TRUE(gas.looksPressed()) << "the throttle key presses the gas pedal";
    EXPECT_FALSE(brake.looksPressed());
    // Both keys change in one script, so the next check sees the brake alone held.
    play("{\"key\": \"up\", \"down\": false}\n{\"key\": \"down\", \"down\": true}\n");
    frame(2);
    EXPECT_FALSE(gas.looksPressed());
    EXPECT_TRUE(brake.looksPressed());
}

TEST_F(HudTest, TheOnScreenWheelTurnsWithTheKeys) {
    open("level1");
    startEngine();
    // The wheel as it would stand had the player turned it by hand to the same steering.
    auto showsSteering = [&](float steering) {
        const quat shown = object("HudPanel/SteeringWheel").transform().localRotation;
        // Full steering is 200 degrees of wheel. Left is negative, so -0.5 gives +100 degrees
        // about z, which is anticlockwise.
        const quat wanted = quatFromEulerDegrees(vec3(0, 0, -steering * 200.0f));
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // allows about 1.6 degrees of difference.
        return std::abs(glm::dot(shown, wanted)) > 0.9999f;
    };
    EXPECT_TRUE(showsSteering(0.0f));
    act("{\"key\": \"left\", \"down\": true}\n");
    frame(30);
    // Makes sure the steering has really moved; otherwise the wheel check would only compare zero
    // with zero.
    EXPECT_LT(car().steeringInput(), -0.5f);
    EXPECT_TRUE(showsSteering(car().steeringInput())) << "the keys turn the on-screen wheel";
    act("{\"key\": \"left\", \"down\": false}\n{\"key\": \"right\", \"down\": true}\n");
    // Twice as long as for the left turn, as the steering starts from the left and has to cross
    // the centre first.
    frame(60);
    EXPECT_GT(car().steeringInput(), 0.5f);
    EXPECT_TRUE(showsSteering(car().steeringInput()));
}

TEST_F(HudTest, TheTaskLineCountsTheWheatLoadingAndTheMarkers) {
    // Two flags: "level5" unlocks the level, "level5on" selects it, and the selection is what
    // shows the level's own objects.
    open("level5", {{"level5", 1}, {"level5on", 1}});
    ASSERT_TRUE(shown("HudPanel/TaskLabel"));
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Kalan işaret: 5");
    object("FarmWorld/Level5Objects/Marker1").setActive(false);  // passed: it hides and shows the next
    object("FarmWorld/Level5Objects/Marker2").setActive(true);
    frame();
    // One marker shows at a time, yet the count covers those still to come: hiding the first and
    // showing the second takes 5 to 4.
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Kalan işaret: 4");

    open("level3", {{"level3", 1}, {"level3on", 1}});
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Yükleme alanına git: 10 sn\nKalan işaret: 1");
}

TEST_F(HudTest, TheBedAndTheCountdownFollowTheWheatLoadingOverTwoVisits) {
    open("level3", {{"level3", 1}, {"level3on", 1}});
    // The loading script sits on the vehicle and is handed the yard's collider, so the test can
    // enter and leave the yard without driving.
    auto& loading = *object("Vehicle").findComponent<yuklemescript>();
    Collider& yard = *object("FarmWorld/Level3Objects/LoadingYard").findComponent<BoxCollider>();
    SceneObject& load = object("Vehicle/WheatLoad");
    const float fullHeight = 0.5f;  // the load's box in the bed
    // Position is the box's centre, so the top is half the scaled height above it: at full scale,
    // 0.25 above.
    auto loadTop = [&] { return load.transform().localPosition.y + 0.5f * fullHeight * load.transform().localScale.y; };
    auto loadHeight = [&] { return fullHeight * load.transform().localScale.y; };

    loading.triggerEnter(yard);
    frame();
    ASSERT_TRUE(load.activeWithParents());
    EXPECT_LT(loadHeight(), 0.1f * fullHeight) << "the bed is all but empty as loading starts";
    // Kept from the start of loading as the level the bottom must hold while the height grows.
    const float bottom = load.transform().localPosition.y - 0.5f * loadHeight();
    frame(120);  // two seconds in the yard
    // About two of the ten seconds are used, so eight are left.
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Buğday yükleniyor: 8 sn\nKalan işaret: 1");
    // The load starts at 0.08 of its height and gains the other 0.92 in step with time: 0.08 +
    // 0.92 * 0.2 = 0.264, or 0.132 high.
    EXPECT_NEAR(loadHeight(), fullHeight * (0.08f + 0.92f * 0.2f), 0.02f) << "a fifth of the loading, a fifth of the load";
    EXPECT_NEAR(load.transform().localPosition.y - 0.5f * loadHeight(), bottom, 1e-4f) << "the load grows up from the bed";

    loading.triggerLeave(yard);
    frame();
    const float heightAway = loadHeight();
    frame(270);  // four and a half seconds away: nothing loads, nothing counts down
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Yükleme alanına dön: 8 sn\nKalan işaret: 1");
    EXPECT_FLOAT_EQ(loadHeight(), heightAway);
    EXPECT_FALSE(shown("FarmWorld/Level3Objects/Finish")) << "no finish while the wheat is not loaded";

    loading.triggerEnter(yard);
    // With the two seconds of the first visit this makes about nine, so one is left; had leaving
    // the yard reset the count, more would show.
    frame(7 * 60);
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Buğday yükleniyor: 1 sn\nKalan işaret: 1");
    // Slightly over a second, to carry the total past ten whatever the rounding of the frame
    // times.
    frame(62);
    EXPECT_TRUE(shown("HudPanel/LoadedSign"));
    EXPECT_FALSE(shown("FarmWorld/Level3Objects/WheatHeap"));
    EXPECT_NEAR(loadTop(), 0.58f + 0.5f * fullHeight, 1e-4f) << "the heap is in the bed, full";
    EXPECT_EQ(text("HudPanel/TaskLabel"), "Kalan işaret: 1");
}

// The finish gate of a task level stands ahead of the task; it shows once the task is done and
// the marker after it passed, and the sign after the task points on to it.
TEST_F(HudTest, ATaskLevelsFinishShowsOnceItsTaskIsDone) {
    struct Case {
        int level;
        const char* afterTask;  // the marker the task brings up
    };
    // Levels 3 and 8 have the wheat loading as their task, 4 and 7 the fruit; the branch below
    // relies on this split.
    for (const Case c : {Case{3, "FirstTurn"}, Case{4, "FruitMarker"}, Case{7, "FruitMarker"}, Case{8, "FirstTurn"}}) {
        const std::string n = std::to_string(c.level), group = "FarmWorld/Level" + n + "Objects/";
        SCOPED_TRACE("level" + n);
        open("level" + n, {{"level" + n, 1}, {"level" + n + "on", 1}});
        EXPECT_FALSE(shown(group + "Finish"));
        if (c.level == 4 || c.level == 7) {
            // Here the script is on the fruit and receives the vehicle's collider, the reverse of
            // the loading yard.
            object(group + "Fruit").findComponent<meyveal>()->triggerEnter(*object("Vehicle").findComponent<Collider>());
            frame();
            ASSERT_TRUE(shown("HudPanel/FruitSign"));
            EXPECT_EQ(text("HudPanel/FruitSign"), "Meyveler alındı, bitişe sür!");
            EXPECT_GT(object(group + "Finish").transform().position().z, object(group + "Fruit").transform().position().z)
                << "the sign sends the driver on, where the finish is";
        } else {
            // Puts the loading counter at its end, so the next frame finds the task done without
            // ten seconds of waiting.
            object("Vehicle").findComponent<yuklemescript>()->sayi = yuklemescript::loadingSeconds;
            frame();
        }
        ASSERT_TRUE(shown(group + c.afterTask));
        // The task alone is not enough: the finish stays hidden until the marker is passed too.
        EXPECT_FALSE(shown(group + "Finish"));
        object(group + c.afterTask).findComponent<isaretilk>()->triggerEnter(*object("Vehicle").findComponent<Collider>());
        frame();
        EXPECT_TRUE(shown(group + "Finish"));
    }
}

TEST_F(HudTest, ALockedLevelPressShowsANoteAndAnOpenOneDoesNot) {
    open("menu");
    EXPECT_FALSE(shown("LockedNote/Note"));
    act("{\"press\": \"LevelButton9\"}\n");
    ASSERT_TRUE(shown("LockedNote/Note"));
    EXPECT_EQ(text("LockedNote/Note"), "Seviye 9 kilitli: önce Seviye 8'i bitir");
    std::map<std::string, int> store;
    for (auto& [k, v] : engine_->prefs()->list()) store[k] = v;
    // 25 levels and 4 free vehicles, one selection flag each. The press on a locked level still
    // moves the selection.
    EXPECT_EQ(store.size(), 29u) << "only the selection flags were written";
    // The unlock flag "level9" is a different key from the selection flag "level9on"; a refused
    // press must not create it.
    EXPECT_EQ(store.count("level9"), 0u);
    frame(160);
    EXPECT_FALSE(shown("LockedNote/Note"));
    // Unlocks level 9, so the same name that brought up the note above must now leave it hidden.
    Prefs::writeInt("level9", 1);
    auto& note = *object("LockedNote").findComponent<LockedLevelNote>();
    // An open level, no level, a free vehicle's scene: none is a locked level.
    const std::string notLocked[] = {"level1", "level9", "level26", std::string(freeVehicles[0].scene)};
    for (const std::string& open : notLocked) {
        // Asked directly, without a button, since "level26" is no level and has none to press.
        note.Show(open);
        EXPECT_FALSE(shown("LockedNote/Note")) << open;
    }
}
}  // namespace
}  // namespace tarla
