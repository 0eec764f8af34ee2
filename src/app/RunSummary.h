#pragma once
#include <string>

namespace tarla {
// What a run did, as the one line it prints when it ends.
struct RunSummary {
    bool window = false;     // drawn in a window rather than headless
    std::string scene;       // the scene at the end, empty if none
    int frames = 0;
    float gameSeconds = 0.0f;
    std::string dumpFile;    // the --dump file, empty when none was asked for
    bool dumpWritten = false;
    std::string screenshotFile;  // the --screenshot file, empty when none was asked for
    bool screenshotWritten = false;
    const char* stoppedBy = nullptr;  // "SIGTERM" when a signal ended the run
    int exitCode = 0;
};

// "tarla: headless run ended in scene \"menu\" after 300 frames (5.00 s of game time); dump in
// /abs/dump.json; screenshot in /abs/shot.png" — files as absolute paths, "not written" for one
// that was asked for but failed, "; stopped by SIGTERM" when a signal ended it, and the exit code
// at the end when it is not 0. A window run's line starts "tarla: window run ended".
std::string summaryLine(const RunSummary& run);
}  // namespace tarla
