#include "shared/engine/EngineContext.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace {
// The one process-wide pointer left: the call-site API (Time::frameTime(), Input::axis(), ...)
// takes no context, so it reads the context of the engine being run. Engines run on the main
// thread and take turns (EngineContext::Use), so one pointer says which one is running.
EngineContext* runningContext = nullptr;

// The contexts that exist, so that a context going away hands the running role back only to
// one that is still there. A handful at most; the list changes only as engines come and go.
std::vector<const EngineContext*>& liveContexts() {
    static std::vector<const EngineContext*> live;
    return live;
}
bool isLive(const EngineContext* context) {
    const auto& live = liveContexts();
    return context && std::find(live.begin(), live.end(), context) != live.end();
}
}  // namespace

EngineContext::EngineContext() : memoryPrefs(makeMemoryPrefs()) { liveContexts().push_back(this); }

EngineContext::~EngineContext() {
    auto& live = liveContexts();
    live.erase(std::find(live.begin(), live.end(), this));
    if (runningContext == this) runningContext = isLive(replaced_) ? replaced_ : nullptr;
}

EngineContext& EngineContext::running(std::source_location caller) {
    if (!runningContext) {
        std::fprintf(stderr,
                     "tarla: %s:%u (%s) needs a running engine and none is running; make an Engine, or make a "
                     "context current with EngineContext::Use, before calling it\n",
                     caller.file_name(), unsigned(caller.line()), caller.function_name());
        std::fflush(stderr);
        std::abort();
    }
    return *runningContext;
}

EngineContext* EngineContext::runningOrNone() { return runningContext; }

void EngineContext::setRunning(EngineContext* context) {
    if (context && context != runningContext) context->replaced_ = runningContext;
    runningContext = context;
}

bool EngineContext::isRunning() const { return runningContext == this; }

void EngineContext::startFrom(const EngineContext& outer) {
    plugs = outer.plugs;
    memorySettings = outer.memorySettings;
}

EngineContext::Use::Use(EngineContext& context) : previous_(runningContext) { runningContext = &context; }
EngineContext::Use::~Use() { runningContext = previous_; }
}  // namespace tarla
