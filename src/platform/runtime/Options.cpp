/*
 * Turns the command line into an Options value, or into a fault with a message for the player. An
 * optional first word picks the command, and one pass from left to right then matches each
 * argument against a chain of branches whose order matters: help and the shared options come
 * first, then the words of the prefs command, then the options of a normal run. Numbers go through
 * strict helpers that refuse trailing text. The first fault ends the parse, so no half-filled
 * Options is returned.
 */
#include "platform/runtime/Options.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace tarla {
namespace {
// The whole string must be the number: "12" passes, while "12x", " 12", "+12", an empty string and
// a value too large for an int fail. After a failure `out` may still have changed, as "12x" stores
// 12.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        // stof throws on text that is no number and on a value out of range. It also reads "inf"
        // and "nan", and stops quietly at trailing text, so the return below checks for both:
        // "0.5s" uses 3 of 4 characters and fails.
        out = std::stof(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}
// "a<sep>b<sep>..." as whole numbers, exactly `count` of them.
bool parseInts(const std::string& s, char separator, int* out, size_t count) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last number takes all the text that is left, so a surplus part is refused: for two
        // numbers "1x2x3" splits into "1" and "2x3", and the second fails to parse. Too few
        // separators give npos and fail as well.
        const size_t end = i + 1 < count ? s.find(separator, start) : s.size();
        if (end == std::string::npos || !parseInt(s.substr(start, end - start), out[i])) return false;
        start = end + 1;
    }
    return true;
}

// Decides which arguments may be split at an equals sign. An option added to parseOptions needs
// its name here too, or its --name=value form is refused as unknown.
bool isOptionName(std::string_view name) {
    static constexpr std::string_view names[] = {"--headless", "--no-render", "--mute",  "--scene",      "--prefs",
                                                 "--settings", "--assets",    "--play",  "--frames",     "--dt",
                                                 "--dump",     "--screenshot", "--help",  "--record",     "--device-limits",
                                                 "--size",     "--safe-area"};
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}
}  // namespace

const char* usageText() {
    return "usage: tarla [--headless] [--no-render] [--scene NAME] [--prefs PATH] [--settings PATH]\n"
           "             [--assets DIR] [--play FILE] [--frames N] [--dt SECONDS] [--dump FILE] [--screenshot FILE] [--mute]\n"
           "             [--record FILE] [--device-limits full|phone|phone-strict] [--size WxH] [--safe-area L,T,R,B]\n"
           "       tarla check-scenes [--assets DIR] [--no-render]\n"
           "       tarla prefs list | get KEY | set [--force] KEY VALUE [--prefs PATH]   (tarla prefs --help)\n";
}

const char* helpText() {
    return "tarla: a driving game. Without a command it plays, in a window unless told otherwise.\n"
           "\n"
           "  --headless          no window: the frames are drawn offscreen (a machine without a display)\n"
           "  --no-render         no window and no drawing at all: logic and physics only, as fast as it goes\n"
           "  --scene NAME        start in this scene instead of the menu (a wrong name lists the scenes)\n"
           "  --prefs PATH        the progress store (default ~/.local/share/tarla/prefs.sqlite)\n"
           "  --settings PATH     the player's settings file (default ~/.config/tarla/settings.json)\n"
           "  --assets DIR        the assets folder (default: the one next to the program or its source tree)\n"
           "  --play FILE         play a script of presses, keys and waits (JSON lines)\n"
           "  --frames N          end the run after N frames\n"
           "  --dt SECONDS        a fixed frame time (headless runs use 1/60 s)\n"
           "  --dump FILE         write what the run ended with (scene, objects, progress) as JSON\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --mute              no sound\n"
           "  --record FILE       write the player's input as a play script that replays the same play\n"
           "  --device-limits P   play under a phone GPU's limits: full (default), phone or phone-strict\n"
           "  --size WxH          the window's (or headless screen's) size, landscape (default 1280x720)\n"
           "  --safe-area L,T,R,B pixels at each edge the controls keep out of (a notch, the home bar)\n"
           "  --help, -h          this text\n"
           "\n"
           "  check-scenes        read every scene, prefab, material, shader and compute program and say each\n"
           "                      fault with its file and place (compiles on a headless GPU; --no-render: no compiling)\n"
           "  prefs               read or set the progress store by hand: list, get KEY, set KEY VALUE\n"
           "\n"
           "An option's value may also follow an equals sign: --frames=10.\n"
           "docs/automation.md explains every option, the play scripts and the dump.\n";
}

DataResult<Options> parseOptions(const std::vector<std::string>& args) {
    // Faults of the command line name no file: the message says which argument.
    auto refuse = [](std::string message) { return DataError{"", "", 0, std::move(message)}; };
    Options o;
    // Filled by `value` below when it returns false, for the caller to hand to `refuse`.
    std::string missing;
    size_t i = 0;
    // A command word counts only as the first argument; "check-scenes" after an option is refused
    // as an unknown option.
    if (!args.empty() && args[0] == "check-scenes") {
        o.command = Options::Command::CheckScenes;
        i = 1;
    } else if (!args.empty() && args[0] == "prefs") {
        o.command = Options::Command::Prefs;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        // "--frames=10" is "--frames 10", for the options' own names only: a prefs KEY or VALUE
        // may hold an equals sign.
        size_t equals = args[i].find('=');
        // With npos the substr below takes the whole argument. "--size=800x600" splits into
        // "--size" and "800x600", while "volume=3" stays in one piece.
        if (equals != std::string::npos && !isOptionName(std::string_view(args[i]).substr(0, equals))) equals = std::string::npos;
        const std::string a = args[i].substr(0, equals);
        const std::optional<std::string> given =
            equals == std::string::npos ? std::nullopt : std::optional<std::string>(args[i].substr(equals + 1));
        bool taken = false;
        // Fetches the option's value from behind the equals sign or else from the next argument.
        // Raising i there makes the loop skip that argument. The next argument is taken whatever
        // it looks like: "--scene --mute" asks for a scene named "--mute". An empty value is
        // refused in both forms.
        auto value = [&](std::string& out) {
            taken = true;
            if (given) {
                if (given->empty()) {
                    missing = a + " needs a value";
                    return false;
                }
                out = *given;
                return true;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                missing = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Worked out once per argument; options that belong to a normal run are unknown under the
        // other commands.
        const bool run = o.command == Options::Command::Run;
        std::string v;
        if ((a == "--help" || a == "-h") && o.command == Options::Command::Prefs && o.prefsArgs.empty()) {
            // `tarla prefs --help`: the prefs command's own usage.
            o.prefsArgs = {"--help"};
            return o;
        } else if (a == "--help" || a == "-h") {
            // Returns at once, so arguments after --help are not checked. "prefs get --help" also
            // ends here, since a prefs word came before it.
            o.command = Options::Command::Help;
            return o;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return refuse(missing);
        } else if (a == "--prefs" && o.command != Options::Command::CheckScenes) {
            // Stands before the prefs branches, so that "prefs set KEY --prefs PATH" still names
            // the store instead of using up a word as the VALUE.
            if (!value(o.prefsPath)) return refuse(missing);
        } else if (o.command == Options::Command::Prefs && a == "--force" && o.prefsArgs.size() < 3) {
            // Needed right after "set", when one word is held: the next branch would not take a
            // word that starts with a dash yet.
            o.prefsArgs.push_back(a);  // the prefs command takes it out again
        } else if (o.command == Options::Command::Prefs && (a.empty() || a[0] != '-' || o.prefsArgs.size() >= 2)) {
            // KEY and VALUE may look like anything, even "-5"; only the first word must be a verb.
            o.prefsArgs.push_back(a);
        } else if (run && a == "--headless") {
            o.headless = true;
        } else if ((run || o.command == Options::Command::CheckScenes) && a == "--no-render") {
            o.noRender = true;
            // In a normal run no drawing also means no window. For check-scenes `run` is false, so
            // headless stays off.
            o.headless = run;
        } else if (run && a == "--mute") {
            o.mute = true;
        } else if (run && a == "--scene") {
            if (!value(o.scene)) return refuse(missing);
        } else if (run && a == "--settings") {
            if (!value(o.settingsPath)) return refuse(missing);
        } else if (run && a == "--play") {
            if (!value(o.playFile)) return refuse(missing);
        } else if (run && a == "--dump") {
            if (!value(o.dumpFile)) return refuse(missing);
        } else if (run && a == "--device-limits") {
            if (!value(o.deviceLimits)) return refuse(missing);
            // Checked here so that a misspelt name fails at once, with the accepted ones in the
            // message.
            if (o.deviceLimits != "full" && o.deviceLimits != "phone" && o.deviceLimits != "phone-strict")
                return refuse("--device-limits needs full, phone or phone-strict, not \"" + o.deviceLimits + "\"");
        } else if (run && a == "--size") {
            if (!value(v)) return refuse(missing);
            int wh[2] = {0, 0};
            // The sizes are compared only after both numbers have parsed. "1280x720" gives wh =
            // {1280, 720}; "1280" and "1280x720x1" fail in parseInts.
            if (!parseInts(v, 'x', wh, 2) || wh[0] < 320 || wh[1] < 240 || wh[0] > 7680 || wh[1] > 4320)
                return refuse("--size needs WIDTHxHEIGHT from 320x240 to 7680x4320, not \"" + v + "\"");
            // A separate check, so a portrait size inside the limits gets its own explanation. A
            // square such as 720x720 passes.
            if (wh[1] > wh[0])
                return refuse("--size " + v + " is a portrait screen; the game plays in landscape only (give the width first)");
            o.width = wh[0];
            o.height = wh[1];
        } else if (run && a == "--safe-area") {
            if (!value(v)) return refuse(missing);
            int e[4] = {0, 0, 0, 0};
            // The smallest and largest of the four stand for all of them: "0,40,0,1200" fails
            // because its largest is above 1000.
            if (!parseInts(v, ',', e, 4) || *std::min_element(e, e + 4) < 0 || *std::max_element(e, e + 4) > 1000)
                return refuse("--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels from 0 to 1000, not \"" + v + "\"");
            o.safeLeft = e[0];
            o.safeTop = e[1];
            o.safeRight = e[2];
            o.safeBottom = e[3];
        } else if (run && a == "--record") {
            if (!value(o.recordFile)) return refuse(missing);
        } else if (run && a == "--screenshot") {
            if (!value(o.screenshotFile)) return refuse(missing);
        } else if (run && a == "--frames") {
            int n = 0;
            if (!value(v)) return refuse(missing);
            // Zero and negative counts are refused; a run without a frame limit is told by leaving
            // `frames` empty.
            if (!parseInt(v, n) || n <= 0) {
                return refuse("--frames needs a whole number above 0, not \"" + v + "\"");
            }
            o.frames = n;
        } else if (run && a == "--dt") {
            float d = 0.0f;
            if (!value(v)) return refuse(missing);
            // The limits apply to the parsed float: 1 passes, while 0 and 1.5 are refused.
            if (!parseFloat(v, d) || d <= 0.0f || d > 1.0f) {
                return refuse("--dt needs seconds above 0 and at most 1, not \"" + v + "\"");
            }
            o.dt = d;
        } else {
            return refuse("unknown option \"" + a + "\"");
        }
        // Catches a value on a plain switch, as in "--mute=yes": the name was split off, but no
        // branch called `value`.
        if (given && !taken) return refuse(a + " takes no value");
    }
    // Only the absence of words is refused here; whether they make a valid prefs command is not
    // checked in this function.
    if (o.command == Options::Command::Prefs && o.prefsArgs.empty()) {
        return refuse("prefs needs list, get KEY or set KEY VALUE");
    }
    return o;
}
}  // namespace tarla
