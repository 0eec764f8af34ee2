#pragma once
#include <string>
#include "shared/services/Task.h"

// Stand-in for the app-services SDK: a dependency check that runs in the background and the
// default app instance. The check reports ServicesStatus::Ready unless the environment
// variable TARLA_APP_SERVICES_STATUS names another status (by name or number).
namespace tarla {
enum class ServicesStatus : int {
    Ready = 0,
    Disabled,
    Broken,
    Missing,
    NoPermission,
    NeedsUpdate,
    Updating,
    Failed,
};
const char* servicesStatusName(ServicesStatus status);

class AppInstance {
public:
    std::string name = "tarla";
};
}  // namespace tarla

namespace tarla::AppServices {
// The SDK's product name, as its messages say it.
constexpr const char* productName = "Tarla App Services";
Task<ServicesStatus> checkReady();
AppInstance* mainApp();
// For tests: while held, checks that have started do not finish.
void holdChecks(bool hold);
}  // namespace tarla::AppServices
