#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

}  // namespace

std::string defaultPrefsPath() {
    std::filesystem::path dataHome;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        dataHome = xdg;
    } else {
        dataHome = homeFolder() / ".local" / "share";
    }
    const std::filesystem::path folder = dataHome / "tarla";
    std::error_code ignored;  // a folder that cannot be made makes open() fall back to memory, and say why
    std::filesystem::create_directories(folder, ignored);
    return (folder / "prefs.sqlite").string();
}

}  // namespace tarla::store
