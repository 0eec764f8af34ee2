#pragma once
#include <string>
#include "shared/engine/SettingsBackend.h"

namespace tarla {
// The player's settings in a small JSON file of their own. A missing file means the defaults; a
// malformed one is moved aside to <path>.bad and the defaults are used. Either case is logged
// once; the file is written anew on the next change. Keys the file lacks keep their defaults.
// A path that is not a regular file (a folder, a device, a pipe) is neither read nor written nor
// moved: the defaults are used, changes last for the run, and one error line says why.
class SettingsFile final : public SettingsBackend {
public:
    explicit SettingsFile(std::string path);

    const GameSettings& settings() const override { return settings_; }
    void store(const GameSettings& settings) override;
    const std::string& path() const { return path_; }

    // $XDG_CONFIG_HOME/tarla/settings.json, else ~/.config/tarla/settings.json (store::playerFolders);
    // empty when there is no home folder. An empty path keeps the settings for this run only.
    static std::string defaultPath();

private:
    void read();

    std::string path_;
    GameSettings settings_;
    // Why the path is not used at all (it is a folder, a device...); empty when it is fine.
    std::string refusal_;
    bool refusalLogged_ = false;
};
}  // namespace tarla
