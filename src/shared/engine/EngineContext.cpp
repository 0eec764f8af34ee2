#include "shared/engine/EngineContext.h"
#include "shared/engine/PrefsBackend.h"

namespace tarla {
namespace {
// The one process-wide pointer left: the call-site API (Time::frameTime(), Input::axis(), ...)
// takes no context, so it reads the context of the engine being run. Engines run on the main
// thread and take turns (EngineContext::Use), so one pointer says which one is running.
EngineContext* runningContext = nullptr;

// The context of code that runs outside any engine: unit tests that build a scene by hand, and
// the platform rooms the app sets up before its engine exists (an engine starts from their plugs).
EngineContext& detached() {
    static EngineContext context;
    return context;
}
}  // namespace

EngineContext::EngineContext() : memoryPrefs(makeMemoryPrefs()) {}

EngineContext::~EngineContext() {
    if (runningContext == this) runningContext = nullptr;
}

EngineContext& EngineContext::running() { return runningContext ? *runningContext : detached(); }
void EngineContext::setRunning(EngineContext* context) { runningContext = context; }
bool EngineContext::isRunning() const { return &running() == this; }

EngineContext::Use::Use(EngineContext& context) : previous_(runningContext) { runningContext = &context; }
EngineContext::Use::~Use() { runningContext = previous_; }
}  // namespace tarla
