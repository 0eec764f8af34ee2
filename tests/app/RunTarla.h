#pragma once
#include <string>
#include <vector>

namespace tarla::testing {
struct Finished {
    bool exited = false;  // false: killed by a signal (a crash)
    int exitCode = -1;
    int signal = 0;
    std::string out, err;
    // Killed by a signal, or stopped by a sanitizer (which turns a crash into exit code 1).
    bool crashed() const {
        return !exited || err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
    }
};

// Runs the built tarla executable with these arguments and waits for it.
Finished runTarla(const std::vector<std::string>& args);
}  // namespace tarla::testing
