#include "shared/services/AppServices.h"
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace tarla {
namespace {
constexpr const char* statusNames[] = {
    "Ready",          "Disabled",       "Broken",  "Missing",
    "NoPermission", "NeedsUpdate", "Updating", "Failed",
};
constexpr int statusCount = int(sizeof(statusNames) / sizeof(statusNames[0]));

ServicesStatus configuredStatus() {
    const char* v = std::getenv("TARLA_APP_SERVICES_STATUS");
    if (!v || !*v) return ServicesStatus::Ready;
    for (int i = 0; i < statusCount; ++i)
        if (std::strcmp(v, statusNames[i]) == 0) return ServicesStatus(i);
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end && *end == '\0' && n >= 0 && n < statusCount) return ServicesStatus(n);
    return ServicesStatus::Failed;
}

// Process-wide on purpose: the services stand for the device's own, which belong to the app
// process and answer on a worker thread, whichever engine asked.
std::mutex holdMutex;
std::condition_variable holdChanged;
bool held = false;
}  // namespace

const char* servicesStatusName(ServicesStatus status) {
    const int i = int(status);
    return i >= 0 && i < statusCount ? statusNames[i] : "Failed";
}
}  // namespace tarla

namespace tarla::AppServices {
Task<ServicesStatus> checkReady() {
    const ServicesStatus status = configuredStatus();
    return Task<ServicesStatus>::start([status] {
        // A real device takes a moment to look at its services.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::unique_lock lock(holdMutex);
        holdChanged.wait(lock, [] { return !held; });
        return status;
    });
}

void holdChecks(bool hold) {
    {
        std::lock_guard lock(holdMutex);
        held = hold;
    }
    holdChanged.notify_all();
}

AppInstance* mainApp() {
    static AppInstance instance;
    return &instance;
}
}  // namespace tarla::AppServices
