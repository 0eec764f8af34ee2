/*
 * Builds the closing line of a run by appending clauses in a fixed order: how it ran, scene,
 * frames and game time, then dump, screenshot, stop signal and exit code, each of these last four
 * only when it applies.
 */
#include "app/RunSummary.h"
#include <cstdio>
#include <filesystem>

namespace tarla {
namespace {
std::string whereFileWent(const char* what, const std::string& file, bool written) {
    std::error_code ec;
    // The error_code overload does not throw on a failed lookup; the name is then shown as it was
    // given.
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    const std::string shown = ec ? file : full.string();
    return std::string("; ") + what + (written ? " in " : " not written to ") + shown;
}
}  // namespace

std::string summaryLine(const RunSummary& run) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", double(run.gameSeconds));
    std::string line = run.window ? "tarla: window run ended " : "tarla: headless run ended ";
    line += run.scene.empty() ? std::string("with no scene") : "in scene \"" + run.scene + "\"";
    // One frame at 1/60 s reads "after 1 frame (0.02 s of game time)".
    line += " after " + std::to_string(run.frames) + (run.frames == 1 ? " frame (" : " frames (") + seconds +
            " s of game time)";
    if (!run.dumpFile.empty()) line += whereFileWent("dump", run.dumpFile, run.dumpWritten);
    if (!run.screenshotFile.empty()) line += whereFileWent("screenshot", run.screenshotFile, run.screenshotWritten);
    if (run.stoppedBy) line += std::string("; stopped by ") + run.stoppedBy;
    if (run.exitCode != 0) line += "; exit code " + std::to_string(run.exitCode);
    return line;
}
}  // namespace tarla
