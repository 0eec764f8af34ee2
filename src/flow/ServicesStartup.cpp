#include "flow/ServicesStartup.h"
#include <string>
#include "shared/Log.h"

namespace tarla {
void ServicesStartup::firstFrame() {
    check_ = AppServices::CheckAndFixDependenciesAsync();
    check_.ContinueWith([this](const Task<DependencyStatus>& task) {
        const DependencyStatus status = task.Result();
        if (status == DependencyStatus::Available) {
            app.store(AppServices::DefaultInstance());
            return;
        }
        Log::error(std::string("Could not resolve all ") + AppServices::productName +
                   " dependencies: " + dependencyStatusName(status));
    });
}

void ServicesStartup::destroyed() { check_.Wait(); }
}  // namespace tarla
