#include "platform/runtime/Options.h"
#include <charconv>
#include <cmath>

namespace tarla {
namespace {
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stof(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}
}  // namespace

const char* usageText() {
    return "usage: tarla [--headless] [--no-render] [--scene NAME] [--prefs PATH] [--settings PATH]\n"
           "             [--assets DIR] [--play FILE] [--frames N] [--dt SECONDS] [--dump FILE] [--screenshot FILE] [--mute]\n"
           "       tarla check-scenes [--assets DIR] [--no-render]\n"
           "       tarla prefs list | get KEY | set KEY VALUE [--prefs PATH]\n";
}

DataResult<Options> parseOptions(const std::vector<std::string>& args) {
    // Faults of the command line name no file: the message says which argument.
    auto refuse = [](std::string message) { return DataError{"", "", 0, std::move(message)}; };
    Options o;
    std::string missing;
    size_t i = 0;
    if (!args.empty() && args[0] == "check-scenes") {
        o.command = Options::Command::CheckScenes;
        i = 1;
    } else if (!args.empty() && args[0] == "prefs") {
        o.command = Options::Command::Prefs;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                missing = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const bool run = o.command == Options::Command::Run;
        std::string v;
        if (a == "--help" || a == "-h") {
            o.command = Options::Command::Help;
            return o;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return refuse(missing);
        } else if (a == "--prefs" && o.command != Options::Command::CheckScenes) {
            if (!value(o.prefsPath)) return refuse(missing);
        } else if (o.command == Options::Command::Prefs && (a.empty() || a[0] != '-' || o.prefsArgs.size() >= 2)) {
            // KEY and VALUE may look like anything, even "-5"; only the first word must be a verb.
            o.prefsArgs.push_back(a);
        } else if (run && a == "--headless") {
            o.headless = true;
        } else if ((run || o.command == Options::Command::CheckScenes) && a == "--no-render") {
            o.noRender = true;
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
        } else if (run && a == "--screenshot") {
            if (!value(o.screenshotFile)) return refuse(missing);
        } else if (run && a == "--frames") {
            int n = 0;
            if (!value(v)) return refuse(missing);
            if (!parseInt(v, n) || n <= 0) {
                return refuse("--frames needs a whole number above 0, not \"" + v + "\"");
            }
            o.frames = n;
        } else if (run && a == "--dt") {
            float d = 0.0f;
            if (!value(v)) return refuse(missing);
            if (!parseFloat(v, d) || d <= 0.0f || d > 1.0f) {
                return refuse("--dt needs seconds above 0 and at most 1, not \"" + v + "\"");
            }
            o.dt = d;
        } else {
            return refuse("unknown option \"" + a + "\"");
        }
    }
    if (o.command == Options::Command::Prefs && o.prefsArgs.empty()) {
        return refuse("prefs needs list, get KEY or set KEY VALUE");
    }
    return o;
}
}  // namespace tarla
