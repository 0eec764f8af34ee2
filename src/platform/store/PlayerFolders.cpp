/*
 * Works out where the settings and progress files belong, without creating anything. Each XDG
 * variable is judged by itself, and a home folder is looked up only if at least one of them is
 * unusable. findHome returns both the folder and the reason $HOME was passed over, and that reason
 * later becomes the note.
 */
#include "platform/store/PlayerFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tarla::store {
namespace {

namespace fs = std::filesystem;

bool isFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined simply counts as no folder.
    return fs::is_directory(path, ec);
}

// The XDG variable when it is an absolute path, else empty.
std::string xdgFolder(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string passwordDatabaseHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with `found` left null when the user has no entry, so both are tested.
    // The entry's strings point into `buffer`, hence the copy into a std::string on return.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    return found->pw_dir;
}

struct Home {
    std::string folder;  // empty: none
    std::string why;     // why $HOME was not used; empty when it was
};

Home findHome() {
    const char* home = std::getenv("HOME");
    std::string why;
    if (!home) {
        why = "HOME is unset";
    } else if (home[0] == '\0') {
        why = "HOME is empty";
    } else if (home[0] != '/') {
        why = std::string("HOME (") + home + ") is not an absolute path";
    } else if (!isFolder(home)) {
        why = std::string("HOME (") + home + ") is not a folder that exists";
    } else {
        return {home, ""};
    }
    const std::string fallback = passwordDatabaseHome();
    // The relative path of "/" is empty, which is how the filesystem root is refused as a home.
    if (!fallback.empty() && fs::path(fallback).relative_path() != "" && fallback[0] == '/' && isFolder(fallback))
        return {fallback, why};
    return {"", why};
}

}  // namespace

PlayerFolders playerFolders() {
    const std::string xdgConfig = xdgFolder("XDG_CONFIG_HOME");
    const std::string xdgData = xdgFolder("XDG_DATA_HOME");
    PlayerFolders out;
    Home home;
    // With both XDG variables usable, `home` stays blank, so a broken $HOME causes no note.
    if (xdgConfig.empty() || xdgData.empty()) home = findHome();
    // An XDG folder wins over the home folder, and without either the path is empty. With HOME=/h
    // and only XDG_DATA_HOME=/d set, settings go to /h/.config/tarla/settings.json and progress to
    // /d/tarla/prefs.sqlite.
    const auto under = [&](const std::string& xdg, const char* usual, const char* file) -> std::string {
        if (!xdg.empty()) return (fs::path(xdg) / "tarla" / file).string();
        if (home.folder.empty()) return "";
        return (fs::path(home.folder) / usual / "tarla" / file).string();
    };
    out.settingsUnderHome = xdgConfig.empty();
    out.prefsUnderHome = xdgData.empty();
    out.settingsFile = under(xdgConfig, ".config", "settings.json");
    out.prefsFile = under(xdgData, ".local/share", "prefs.sqlite");
    // A reason is present even when the password database supplied a working home, so the note
    // covers both the fallback and the lack of one.
    if (!home.why.empty()) {
        const auto shown = [](const std::string& path) { return path.empty() ? std::string("kept for this run only") : path; };
        out.note = home.why + (home.folder.empty() ? ", and the password database gives no home folder that exists"
                                                   : ", using the password database's home folder " + home.folder) +
                   ": settings " + shown(out.settingsFile) + ", progress " + shown(out.prefsFile);
    }
    return out;
}

}  // namespace tarla::store
