#pragma once
#include <string>

namespace tarla {
// The player's settings. They live in their own file, apart from the progress store.
struct GameSettings {
    float volume = 1.0f;           // 0..1
    bool mute = false;
    float resolutionScale = 1.0f;  // of the window's size
    bool effects = true;
    std::string controlScheme = "wheel";  // "wheel", "buttons" or "tilt"
    float tiltSensitivity = 1.0f;
    bool showOverlay = false;      // the frame-time figures in a corner
    bool fullscreen = false;       // the window fills the screen

    bool operator==(const GameSettings&) const = default;
};

// The control schemes in the order the settings panel cycles through them.
inline constexpr const char* controlSchemes[] = {"wheel", "buttons", "tilt"};
}  // namespace tarla

namespace tarla::Settings {
const GameSettings& get();
// Takes the new settings (clamped to their ranges) and writes them out.
void set(const GameSettings& settings);
// The volume the listener should have: 0 when muted.
float effectiveVolume();
}  // namespace tarla::Settings
