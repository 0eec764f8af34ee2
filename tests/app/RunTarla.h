#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tarla::testing {
class TempDir;

struct Finished {
    bool exited = false;  // false: killed by a signal (a crash)
    int exitCode = -1;
    int signal = 0;
    std::string out, err;
    // Killed by a signal, or stopped by a sanitizer (which turns a crash into exit code 1).
    bool crashed() const {
        return !exited || err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
    }
    // How the run ended and what it wrote to stderr (its last lines when there are many), for
    // failure messages: "exit code 1" or "killed by signal 6 (Aborted)", then the stderr.
    std::string describe() const;
};
// Lets gtest print a run as describe() does.
void PrintTo(const Finished& run, std::ostream* os);

// The built tarla executable started with these arguments (through `wrapper`, as runTarlaUnder
// does, if one is given) and not yet waited for, with its own folders and environment as runTarla
// gives them. Killed (SIGKILL) if never waited for.
class RunningTarla {
public:
    explicit RunningTarla(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {});
    ~RunningTarla();
    RunningTarla(const RunningTarla&) = delete;
    RunningTarla& operator=(const RunningTarla&) = delete;

    // What the game has written to stderr so far.
    std::string errSoFar() const;
    // Waits (up to `seconds`) until its stderr holds `part`; false if the game ended first or time ran out.
    bool waitForErr(const std::string& part, double seconds) const;
    // Sends `signal` to the game itself (not to its wrapper).
    void signal(int signal);
    Finished wait();

private:
    std::unique_ptr<TempDir> dir_;
    int pid_ = -1;       // what was started: the game, or its wrapper
    int gamePid_ = -1;
};

// Runs the built tarla executable with these arguments and waits for it. Throws when the game
// cannot be started or waited for, with the system's reason.
Finished runTarla(const std::vector<std::string>& args);
// The same, started through another program (looked up on PATH) that runs the game, such as
// `xvfb-run` for a window on a virtual display: `wrapper...` then the game and `args`.
Finished runTarlaUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args);
}  // namespace tarla::testing
