#pragma once
#include <optional>
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
// The command line (docs/automation.md):
//   tarla [--headless] [--no-render] [--scene NAME] [--prefs PATH] [--settings PATH] [--assets DIR]
//         [--play FILE] [--frames N] [--dt SECONDS] [--dump FILE] [--screenshot FILE] [--mute]
//         [--record FILE] [--device-limits NAME] [--size WxH] [--safe-area L,T,R,B]
//   tarla check-scenes [--assets DIR] [--no-render]
//   tarla prefs list | get KEY | set KEY VALUE [--prefs PATH]
struct Options {
    enum class Command { Run, CheckScenes, Prefs, Help };
    Command command = Command::Run;
    bool headless = false;
    bool noRender = false;
    bool mute = false;
    std::string scene;
    std::string prefsPath;
    std::string settingsPath;  // the player's settings file; empty: the default place
    std::string assetsDir;
    std::string playFile;
    std::optional<int> frames;
    std::optional<float> dt;
    std::string dumpFile;
    std::string screenshotFile;
    std::string recordFile;  // write the player's input as a play script
    // --size WxH: the window's (or the headless screen's) size; 0 for the default 1280x720.
    int width = 0, height = 0;
    // --safe-area L,T,R,B: window pixels at each edge that the UI stays out of.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    std::string deviceLimits;  // "full", "phone", "phone-strict"; empty: TARLA_DEVICE_LIMITS or full
    std::vector<std::string> prefsArgs;  // after "prefs"
};

// Refuses an unknown option, a missing or bad value, with a message naming it.
DataResult<Options> parseOptions(const std::vector<std::string>& args);
const char* usageText();
// --help: the usage, then a line for each option saying what it does.
const char* helpText();
}  // namespace tarla
