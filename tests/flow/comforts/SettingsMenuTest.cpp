/*
 * Drives the settings panel of the shipped menu scene and checks that a change shows up everywhere
 * it should. A click invokes the button's operations and runs one frame; the tests then compare
 * the live value, the label text and the JSON file on disk. The settings backend, input state and
 * log echo are global, so the fixture sets them up around the engine and puts them back
 * afterwards.
 */
#include "EngineRig.h"
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include "TempDir.h"
#include "shared/ui/UiRect.h"
#include "TestData.h"
#include "app/GameComponents.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SettingsFile.h"
#include "platform/runtime/StorePrefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/audio/AudioListener.h"
#include "shared/engine/InputState.h"
#include "shared/engine/LogBuffer.h"
#include "shared/ui/Button.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Text.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::TempDir;

// The menu with a real preferences store and a real settings file; buttons are clicked through
// their bound operations, as the UI does.
class SettingsMenuTest : public ::testing::Test, protected tarla::testing::EngineRig {
protected:
    // The backend is installed before the engine is made, so the menu scene starts on this test's
    // file and not on another backend.
    SettingsMenuTest() : settings(dir.file("settings.json")) {
        Log::setEcho(false);
        setSettingsBackend(&settings);
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        config.prefsPath = dir.file("prefs.sqlite");
        make(config, [](Engine& e) { registerGameComponents(e); });
        load("menu");
        frame();
    }
    // The engine stops while the backend is still installed. The backend pointer is then cleared
    // because it refers to a member about to be destroyed, and the sensor flag is reset so that
    // the next test starts without an accelerometer.
    ~SettingsMenuTest() override {
        stop();
        inputState().setAccelerometerPresent(false);
        setSettingsBackend(nullptr);
        Log::setEcho(true);
    }

    // Works whether or not the panel is open, since it goes straight to the bound calls. The frame
    // afterwards lets labels and panels catch up.
    void click(const char* button) {
        for (const OperationCall& call : object(button).findComponent<Button>()->onPress) call.invoke();
        frame();
    }
    const std::string& label(const char* path) { return object(path).findComponent<Text>()->text; }
    // Parsed from disk again at each call, so it shows what the last click saved rather than what
    // is in memory.
    nlohmann::json file() { return nlohmann::json::parse(testing::readFile(dir.file("settings.json"))); }

    TempDir dir;
    // Declared after dir because its path lies in that directory.
    SettingsFile settings;
};

TEST_F(SettingsMenuTest, ButtonsChangeApplyAndSaveTheSettings) {
    Panel* panel = object("SettingsPanel").findComponent<Panel>();
    EXPECT_FALSE(panel->enabled);
    click("SettingsButton");
    EXPECT_TRUE(panel->enabled);

    // Each click is a step of 0.1: 1.0, 0.9, 0.8.
    click("VolumeDownButton");
    click("VolumeDownButton");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_EQ(label("SettingsPanel/VolumeLabel"), "Ses: %80");
    EXPECT_DOUBLE_EQ(file()["volume"].get<double>(), 0.8);

    // Mute silences the listener but keeps the chosen volume, which is why the second click
    // returns to 0.8.
    click("MuteButton");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(file()["mute"].get<bool>());
    click("MuteButton");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);

    click("ControlSchemeButton");
    EXPECT_EQ(file()["controlScheme"], "buttons");
    EXPECT_EQ(label("SettingsPanel/ControlSchemeButton/Label"), "Kontrol: düğmeler") << "the player reads Turkish";
    click("ControlSchemeButton");  // no accelerometer here: tilt is not offered
    EXPECT_EQ(file()["controlScheme"], "wheel");
    EXPECT_EQ(label("SettingsPanel/ControlSchemeButton/Label"), "Kontrol: direksiyon");

    EXPECT_FALSE(object("PerformanceOverlay/Figures").activeFlag());
    click("OverlayButton");
    EXPECT_TRUE(file()["showOverlay"].get<bool>());
    frame();
    EXPECT_TRUE(object("PerformanceOverlay/Figures").activeFlag());
    EXPECT_NE(label("PerformanceOverlay/Figures").find("fps"), std::string::npos);

    // Twelve steps up from 0.8 would pass 1, so the volume has to stop at its upper limit.
    for (int i = 0; i < 12; ++i) click("VolumeUpButton");
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    click("SettingsCloseButton");
    EXPECT_FALSE(panel->enabled);
}

TEST_F(SettingsMenuTest, ShadowsToggleAndAreSaved) {
    ASSERT_TRUE(Settings::get().effects);
    // The setting is stored as "effects" but the player sees it as shadows. The label is already
    // filled in before the panel has been opened.
    EXPECT_EQ(label("SettingsPanel/EffectsButton/Label"), "Gölgeler: açık");
    click("SettingsButton");
    click("EffectsButton");
    EXPECT_FALSE(Settings::get().effects);
    EXPECT_FALSE(file()["effects"].get<bool>());
    EXPECT_EQ(label("SettingsPanel/EffectsButton/Label"), "Gölgeler: kapalı");
    click("EffectsButton");
    EXPECT_TRUE(file()["effects"].get<bool>());
}

// Tilt sensitivity is offered where tilt steering is: on a device with an accelerometer.
TEST_F(SettingsMenuTest, TiltSensitivityButtonShowsWithASensorAndStepsRound) {
    click("SettingsButton");
    EXPECT_FALSE(object("SettingsPanel/TiltButton").activeFlag()) << "no accelerometer here";
    auto closeX = [&] { return object("SettingsPanel/SettingsCloseButton").findComponent<UiRect>()->position.x; };
    EXPECT_EQ(closeX(), 0.0f) << "alone in the last row, in its middle: no gap";

    // One sensor reading is enough to mark the accelerometer as present. The panel is closed and
    // opened again before looking, so nothing is asked of a panel that was open when the sensor
    // appeared.
    inputState().accelerometerEvent(vec3(0.0f, 0.0f, 9.8f));
    click("SettingsCloseButton");
    click("SettingsButton");
    ASSERT_TRUE(object("SettingsPanel/TiltButton").activeFlag());
    // The two buttons share the row at equal distances on either side of its middle, hence the
    // opposite sign.
    EXPECT_EQ(closeX(), object("SettingsPanel/TiltButton").findComponent<UiRect>()->position.x * -1.0f)
        << "beside the tilt button";
    EXPECT_EQ(label("SettingsPanel/TiltButton/Label"), "Eğim: %100");

    // The steps are 0.5, 0.75, 1, 1.5 and 2; from the default of 1 the clicks go up to 2, wrap to
    // 0.5 and end at 1 again.
    const float expected[] = {1.5f, 2.0f, 0.5f, 0.75f, 1.0f};
    for (float value : expected) {
        click("TiltButton");
        EXPECT_FLOAT_EQ(Settings::get().tiltSensitivity, value);
        EXPECT_FLOAT_EQ(file()["tiltSensitivity"].get<float>(), value);
    }
    EXPECT_EQ(label("SettingsPanel/TiltButton/Label"), "Eğim: %100");

    // A value written into the file by hand goes on to the next step above it.
    GameSettings odd = Settings::get();
    // 1.2 is not one of the steps; the click takes it to 1.5, the first step above, and not to the
    // nearest, which is 1.
    odd.tiltSensitivity = 1.2f;
    Settings::set(odd);
    click("TiltButton");
    EXPECT_FLOAT_EQ(Settings::get().tiltSensitivity, 1.5f);
}

TEST_F(SettingsMenuTest, ThePreferencesStoreHoldsOnlyProgressKeys) {
    // Taken after the menu has loaded, so whatever the scene itself saved is not counted against
    // the buttons.
    const auto before = engine_->prefs()->list();
    for (const char* b : {"VolumeDownButton", "MuteButton", "OverlayButton", "ControlSchemeButton", "EffectsButton",
                          "QualityButton"})
        click(b);
    EXPECT_EQ(engine_->prefs()->list(), before);
    const nlohmann::json saved = file();
    for (const auto& [key, value] : engine_->prefs()->list()) EXPECT_FALSE(saved.contains(key)) << key;
}
}  // namespace
}  // namespace tarla
