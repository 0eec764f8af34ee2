/*
 * Reads and writes the player's settings through the context's backend, or in the context's own
 * memory when no backend is set. set() clamps before either path, while get() returns what is
 * held.
 */
#include "shared/Settings.h"
#include <algorithm>
#include "shared/engine/EngineContext.h"
#include "shared/engine/SettingsBackend.h"

namespace tarla {
namespace {
SettingsBackend* backend() { return EngineContext::running().plugs.settings; }
GameSettings& memory() { return EngineContext::running().memorySettings; }
}  // namespace

void setSettingsBackend(SettingsBackend* b) { EngineContext::running().plugs.settings = b; }

// Out-of-range values move to the nearest limit: a volume of 1.5 becomes 1, a resolution scale of
// 0.1 becomes 0.25. An unknown control scheme falls back to the first, "wheel".
GameSettings clampSettings(GameSettings s) {
    s.volume = std::clamp(s.volume, 0.0f, 1.0f);
    s.resolutionScale = std::clamp(s.resolutionScale, 0.25f, 1.0f);
    s.tiltSensitivity = std::clamp(s.tiltSensitivity, 0.1f, 5.0f);
    const bool known = std::any_of(std::begin(controlSchemes), std::end(controlSchemes),
                                   [&](const char* name) { return s.controlScheme == name; });
    if (!known) s.controlScheme = controlSchemes[0];
    return s;
}
}  // namespace tarla

namespace tarla::Settings {
const GameSettings& get() { SettingsBackend* b = backend();
    return b ? b->settings() : memory(); }

void set(const GameSettings& settings) {
    const GameSettings clamped = clampSettings(settings);
    if (SettingsBackend* b = backend()) b->store(clamped);
    else memory() = clamped;
}

float effectiveVolume() {
    const GameSettings& s = get();
    // Muting leaves the stored volume alone, so unmuting brings the old level back.
    return s.mute ? 0.0f : s.volume;
}
}  // namespace tarla::Settings
