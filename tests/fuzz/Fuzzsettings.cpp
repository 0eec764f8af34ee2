// The settings file, read from disk as at start (a bad one is moved aside to .bad).
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/runtime/SettingsFile.h"

namespace {
std::string file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    file = tarla::fuzz::scratchFolder() + "/settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::fuzz::writeFile(file, data, size);
    tarla::SettingsFile settings(file);
    (void)settings.settings();
    tarla::fuzz::forgetLog();
    return 0;
}
