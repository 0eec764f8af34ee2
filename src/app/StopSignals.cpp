#include "app/StopSignals.h"
#include <SDL_hints.h>
#include <cassert>

namespace tarla {
namespace {
constexpr int stopping[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t receivedSignal = 0;
bool installed = false;

extern "C" void noteStopSignal(int signal) { receivedSignal = signal; }
}  // namespace

StopSignals::StopSignals() {
    assert(!installed && "one set of stop handlers at a time");
    installed = true;
    receivedSignal = 0;
    // SDL would turn SIGINT and SIGTERM into a quit event of its own, and not SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // A write to the store interrupted by the signal carries on rather than failing.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(stopping[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(stopping[i], &previous_[i], nullptr);
    installed = false;
}

int StopSignals::received() { return receivedSignal; }

const char* StopSignals::name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}
}  // namespace tarla
