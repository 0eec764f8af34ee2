// The build list (scenes/build.json): the scenes of the game in build order.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "FuzzSetup.h"
#include "platform/runtime/BuildList.h"

namespace {
std::string root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    root = tarla::fuzz::scratchFolder();
    // Opening a file for writing does not create its folder, and writeFile aborts when the open
    // fails.
    std::filesystem::create_directories(root + "/scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::fuzz::writeFile(root + "/" + tarla::BuildList::file, data, size);
    tarla::BuildList list;
    (void)list.load(root);
    for (const char* name : {"level1", "", "menu"}) (void)list.check(name);
    // Also looks up a name that the input itself supplied, if loading left one; back() on an empty
    // list is undefined.
    if (!list.names().empty()) (void)list.check(list.names().back());
    tarla::fuzz::forgetLog();
    return 0;
}
