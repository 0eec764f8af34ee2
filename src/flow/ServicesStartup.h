#pragma once
#include <atomic>
#include "shared/Component.h"
#include "shared/services/AppServices.h"

namespace tarla {
// Brings up the app-services SDK when its scene starts: asks it to check its dependencies and
// keeps the default app instance if they are all there, else says why in the log. Nothing
// waits for it.
class ServicesStartup : public Component {
public:
    void firstFrame();
    // The check's continuation may still be running when the scene ends: wait for it, so it never
    // touches a component that is gone.
    void destroyed();

    AppInstance* appInstance() const { return app.load(); }
    const Task<ServicesStatus>& pendingCheck() const { return check_; }

private:
    // Written by the continuation, which may run on the SDK's worker thread.
    std::atomic<AppInstance*> app{nullptr};
    Task<ServicesStatus> check_;
};
}  // namespace tarla
