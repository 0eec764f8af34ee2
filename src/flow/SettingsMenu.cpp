/*
 * Each button operation copies the current settings, changes one value and passes the copy to
 * apply, which stores it, updates the listener's volume and redraws the labels. The labels are
 * filled from Settings, not from the copy, so they show what was kept. The labels and the tilt
 * objects are optional and are checked before use.
 */
#include "flow/SettingsMenu.h"
#include <cmath>
#include <cstddef>
#include "shared/Input.h"
#include "shared/Settings.h"
#include "shared/audio/AudioListener.h"
#include "shared/ui/UiRect.h"

namespace tarla {
void SettingsMenu::created() {
    settingsPanel->enabled = false;
    // Must be read before showValues, which sets this x to 0 when there is no accelerometer; later
    // the original place would be lost.
    if (const UiRect* beside = besideTilt ? besideTilt->findComponent<UiRect>() : nullptr) besideTiltX_ = beside->position.x;
    AudioListener::setVolume(Settings::effectiveVolume());
    showValues();
}

void SettingsMenu::Open() {
    settingsPanel->enabled = true;
    showValues();  // the sensor may have come (or gone) since
}
void SettingsMenu::Close() { settingsPanel->enabled = false; }

void SettingsMenu::VolumeDown() {
    GameSettings s = Settings::get();
    // Whole steps, so ten presses down from full reach exactly 0.
    s.volume = std::round((s.volume - volumeStep) / volumeStep) * volumeStep;
    apply(s);
}

void SettingsMenu::VolumeUp() {
    GameSettings s = Settings::get();
    // Rounding to a multiple of the step also brings an uneven value back in line: with a step of
    // 0.1, 0.73 becomes 0.83 and then 0.8.
    s.volume = std::round((s.volume + volumeStep) / volumeStep) * volumeStep;
    apply(s);
}

void SettingsMenu::ToggleMute() {
    GameSettings s = Settings::get();
    s.mute = !s.mute;
    apply(s);
}

void SettingsMenu::ToggleOverlay() {
    GameSettings s = Settings::get();
    s.showOverlay = !s.showOverlay;
    apply(s);
}

void SettingsMenu::NextControlScheme() {
    GameSettings s = Settings::get();
    constexpr std::size_t count = std::size(controlSchemes);
    // A stored scheme that is not in the list matches nothing and goes on to the first one.
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (s.controlScheme == controlSchemes[i]) next = (i + 1) % count;
    // Tilt is offered only on a device with an accelerometer.
    if (std::string(controlSchemes[next]) == "tilt" && !Input::accelerometerAvailable()) next = (next + 1) % count;
    s.controlScheme = controlSchemes[next];
    apply(s);
}

void SettingsMenu::NextQuality() {
    constexpr float scales[] = {1.0f, 0.75f, 0.5f};
    GameSettings s = Settings::get();
    // The scale goes 1.0, 0.75, 0.5 and back to 1.0. A value that is not within 0.01 of a step,
    // such as 0.6, leaves next at 0 and so returns to full resolution.
    size_t next = 0;
    for (size_t i = 0; i < std::size(scales); ++i)
        if (std::abs(s.resolutionScale - scales[i]) < 0.01f) next = (i + 1) % std::size(scales);
    s.resolutionScale = scales[next];
    apply(s);
}

void SettingsMenu::ToggleEffects() {
    GameSettings s = Settings::get();
    s.effects = !s.effects;
    apply(s);
}

void SettingsMenu::NextTiltSensitivity() {
    constexpr float steps[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
    GameSettings s = Settings::get();
    // A value set by hand in the file goes on to the first step above it.
    size_t next = 0;
    while (next < std::size(steps) && steps[next] <= s.tiltSensitivity + 0.01f) ++next;
    // The 0.01 margin makes a value equal to a step count as reached: 1.0 goes to 1.5, and 1.2
    // does too. From 2.0 the loop runs off the end with next at 5, and 5 % 5 wraps to 0.5.
    s.tiltSensitivity = steps[next % std::size(steps)];
    apply(s);
}

void SettingsMenu::ToggleFullscreen() {
    GameSettings s = Settings::get();
    s.fullscreen = !s.fullscreen;
    apply(s);
}

void SettingsMenu::apply(const GameSettings& changed) {
    // Must come first, as effectiveVolume and showValues both read the stored settings.
    Settings::set(changed);
    AudioListener::setVolume(Settings::effectiveVolume());
    showValues();
}

const char* SettingsMenu::schemeName(const std::string& scheme) {
    // The settings file keeps the scheme's own key; the player reads it in Turkish.
    if (scheme == "wheel") return "direksiyon";
    if (scheme == "buttons") return "düğmeler";
    if (scheme == "tilt") return "eğim";
    return "?";
}

void SettingsMenu::showValues() {
    const GameSettings& s = Settings::get();
    // lround keeps a product that lands just under a whole percent from losing one, as a plain
    // cast would.
    if (volumeLabel) volumeLabel->text = "Ses: %" + std::to_string(int(std::lround(s.volume * 100.0f)));
    if (muteLabel) muteLabel->text = s.mute ? "Sessiz: açık" : "Sessiz: kapalı";
    if (overlayLabel) overlayLabel->text = s.showOverlay ? "Performans: açık" : "Performans: kapalı";
    if (schemeLabel) schemeLabel->text = std::string("Kontrol: ") + schemeName(s.controlScheme);
    if (fullscreenLabel) fullscreenLabel->text = s.fullscreen ? "Tam ekran: açık" : "Tam ekran: kapalı";
    if (qualityLabel) qualityLabel->text = "Grafik: %" + std::to_string(int(std::lround(s.resolutionScale * 100.0f)));
    if (effectsLabel) effectsLabel->text = s.effects ? "Gölgeler: açık" : "Gölgeler: kapalı";
    if (tiltLabel) tiltLabel->text = "Eğim: %" + std::to_string(int(std::lround(s.tiltSensitivity * 100.0f)));
    // Asked anew on each call, so the tilt button can appear or vanish while the game runs.
    // Without it the neighbour moves to x 0, and it returns to besideTiltX_ when the sensor is
    // back.
    const bool tilt = Input::accelerometerAvailable();
    if (tiltButton) tiltButton->setActive(tilt);
    if (UiRect* beside = besideTilt ? besideTilt->findComponent<UiRect>() : nullptr)
        beside->position.x = tilt ? besideTiltX_ : 0.0f;
}
}  // namespace tarla
