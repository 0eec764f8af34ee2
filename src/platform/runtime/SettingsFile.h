#pragma once
#include <string>
#include "shared/engine/SettingsBackend.h"

namespace tarla {
// The player's settings in a small JSON file of their own. A missing file means the defaults; a
// malformed one is moved aside to <path>.bad and the defaults are used. Either case is logged
// once; the file is written anew on the next change. Keys the file lacks keep their defaults.
class SettingsFile final : public SettingsBackend {
public:
    explicit SettingsFile(std::string path);

    const GameSettings& settings() const override { return settings_; }
    void store(const GameSettings& settings) override;
    const std::string& path() const { return path_; }

    // $XDG_CONFIG_HOME/tarla/settings.json, else ~/.config/tarla/settings.json.
    static std::string defaultPath();

private:
    void read();

    std::string path_;
    GameSettings settings_;
};
}  // namespace tarla
