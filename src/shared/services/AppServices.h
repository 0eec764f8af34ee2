#pragma once
#include <string>
#include "shared/services/Task.h"

// Stand-in for the app-services SDK: a dependency check that runs in the background and the
// default app instance. The check reports DependencyStatus::Available unless the environment
// variable TARLA_APP_SERVICES_STATUS names another status (by name or number).
namespace tarla {
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);

class AppInstance {
public:
    std::string name = "[DEFAULT]";
};
}  // namespace tarla

namespace tarla::AppServices {
// The SDK's product name, as its messages say it.
constexpr const char* productName = "Tarla App Services";
Task<DependencyStatus> CheckAndFixDependenciesAsync();
AppInstance* DefaultInstance();
// For tests: while held, checks that have started do not finish.
void holdChecks(bool hold);
}  // namespace tarla::AppServices
