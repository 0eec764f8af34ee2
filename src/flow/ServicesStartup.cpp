/*
 * Starts the check on the first frame. Its continuation captures this and either stores the app or
 * logs the status, which is why destroyed waits on the same task.
 */
#include "flow/ServicesStartup.h"
#include <string>
#include "shared/Log.h"

namespace tarla {
void ServicesStartup::firstFrame() {
    check_ = AppServices::checkReady();
    check_.then([this](const Task<ServicesStatus>& task) {
        const ServicesStatus status = task.result();
        if (status == ServicesStatus::Ready) {
            app.store(AppServices::mainApp());
            return;
        }
        Log::error(std::string("Could not resolve all ") + AppServices::productName +
                   " dependencies: " + servicesStatusName(status));
    });
}

void ServicesStartup::destroyed() { check_.wait(); }
}  // namespace tarla
