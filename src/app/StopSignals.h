#pragma once
#include <csignal>

namespace tarla {
// SIGTERM, SIGINT and SIGHUP (the system shutting down, Ctrl-C, the terminal closing) end a run the
// way the quit button does: the frame loop stops after the frame under way and the run ends
// through its normal exit, with its dump, screenshot, summary line and progress saved. The
// handler only notes the signal; the loop asks. One set of handlers at a time.
class StopSignals {
public:
    // Installs the handlers (and tells SDL to leave these signals to us).
    StopSignals();
    // Puts back the handlers there were before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to end, or 0.
    static int received();
    // "SIGTERM" for SIGTERM, and so on.
    static const char* name(int signal);

private:
    struct sigaction previous_[3];
};
}  // namespace tarla
