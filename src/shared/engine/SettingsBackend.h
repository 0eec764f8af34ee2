#pragma once
#include "shared/Settings.h"

namespace tarla {
// Where Settings lives. The runtime installs the settings file; with none installed (unit
// tests) the settings stay in memory.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual const GameSettings& settings() const = 0;
    // Keeps these settings and writes them out.
    virtual void store(const GameSettings& settings) = 0;
};
void setSettingsBackend(SettingsBackend* backend);
// The settings with every value brought into its range; an unknown control scheme becomes "wheel".
GameSettings clampSettings(GameSettings settings);
}  // namespace tarla
