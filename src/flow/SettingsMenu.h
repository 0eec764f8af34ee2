#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/SceneObject.h"
#include "shared/Settings.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Text.h"

namespace tarla {
// The settings panel: its buttons change a setting, which takes effect at once and is saved.
// The labels, where given, show the current values.
class SettingsMenu : public Component {
public:
    Panel* settingsPanel = nullptr;
    Text* volumeLabel = nullptr;
    Text* muteLabel = nullptr;
    Text* overlayLabel = nullptr;
    Text* schemeLabel = nullptr;
    Text* fullscreenLabel = nullptr;
    Text* qualityLabel = nullptr;
    Text* effectsLabel = nullptr;
    Text* tiltLabel = nullptr;
    // Shown only on a device with an accelerometer, where tilt steering is offered.
    SceneObject* tiltButton = nullptr;
    // Optional: the button beside the tilt button in the last row of the grid, moved to the row's
    // middle while the tilt button is hidden, so that no gap shows where it would be.
    SceneObject* besideTilt = nullptr;
    float volumeStep = 0.1f;

    void created();

    void Open();
    void Close();
    void VolumeDown();
    void VolumeUp();
    void ToggleMute();
    void ToggleOverlay();
    void NextControlScheme();
    void ToggleFullscreen();
    // Graphics quality: the share of the screen's resolution the 3D view is drawn at.
    void NextQuality();
    // Shadows and effects on or off.
    void ToggleEffects();
    // How far the device must be tilted for full lock: the next of a few steps, round again.
    void NextTiltSensitivity();

    // The control scheme's name as the player reads it ("wheel" -> "direksiyon").
    static const char* schemeName(const std::string& scheme);

    static void describe(Describe<SettingsMenu>& d) {
        d.field("settingsPanel", &SettingsMenu::settingsPanel).required();
        d.field("volumeLabel", &SettingsMenu::volumeLabel);
        d.field("muteLabel", &SettingsMenu::muteLabel);
        d.field("overlayLabel", &SettingsMenu::overlayLabel);
        d.field("schemeLabel", &SettingsMenu::schemeLabel);
        d.field("fullscreenLabel", &SettingsMenu::fullscreenLabel);
        d.field("qualityLabel", &SettingsMenu::qualityLabel);
        d.field("effectsLabel", &SettingsMenu::effectsLabel);
        d.field("tiltLabel", &SettingsMenu::tiltLabel);
        d.field("tiltButton", &SettingsMenu::tiltButton);
        d.field("besideTilt", &SettingsMenu::besideTilt);
        d.field("volumeStep", &SettingsMenu::volumeStep);
        d.op("Open", &SettingsMenu::Open);
        d.op("Close", &SettingsMenu::Close);
        d.op("VolumeDown", &SettingsMenu::VolumeDown);
        d.op("VolumeUp", &SettingsMenu::VolumeUp);
        d.op("ToggleMute", &SettingsMenu::ToggleMute);
        d.op("ToggleOverlay", &SettingsMenu::ToggleOverlay);
        d.op("NextControlScheme", &SettingsMenu::NextControlScheme);
        d.op("ToggleFullscreen", &SettingsMenu::ToggleFullscreen);
        d.op("NextQuality", &SettingsMenu::NextQuality);
        d.op("ToggleEffects", &SettingsMenu::ToggleEffects);
        d.op("NextTiltSensitivity", &SettingsMenu::NextTiltSensitivity);
    }

private:
    void apply(const GameSettings& changed);
    void showValues();

    float besideTiltX_ = 0.0f;
};
}  // namespace tarla
