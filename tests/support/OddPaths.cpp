/*
 * Makes filesystem entries that are not regular files, and records what stands at a path so that a
 * test can compare it before and after. Each table entry pairs a name with a function that creates
 * the thing at a given path. The snapshot and the folder listing sort their names, because
 * directory iteration has no fixed order.
 */
#include "OddPaths.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tarla::testing {
namespace fs = std::filesystem;

const std::vector<OddPath>& oddPaths() {
    static const std::vector<OddPath> paths = {
        {"directory",
         [](const std::string& path, std::string&) {
             // If the folder cannot be created this throws, rather than returning false with a
             // reason.
             fs::create_directory(path);
             std::ofstream(path + "/keep.txt") << "the player's own";
             return true;
         }},
        {"named_pipe",
         [](const std::string& path, std::string& why) {
             if (::mkfifo(path.c_str(), 0644) == 0) return true;
             why = std::string("mkfifo: ") + std::strerror(errno);
             return false;
         }},
        {"character_device",
         [](const std::string& path, std::string& why) {
             // Making a device node normally takes privileges, so an ordinary user gets false and
             // the reason here.
             if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
             why = std::string("mknod: ") + std::strerror(errno);
             return false;
         }},
        {"link_to_directory",
         [](const std::string& path, std::string&) {
             // The target sits beside the link: for "save" it is "save.target", so a listing by
             // the prefix "save" finds both.
             fs::create_directory(path + ".target");
             fs::create_directory_symlink(path + ".target", path);
             return true;
         }},
    };
    return paths;
}

EntrySnapshot snapshotOf(const std::string& path) {
    EntrySnapshot s;
    struct stat info {};
    // Any lstat failure, not only a missing entry, leaves the snapshot at its defaults with exists
    // false.
    if (::lstat(path.c_str(), &info) != 0) return s;
    s.exists = true;
    s.mode = info.st_mode;
    s.inode = info.st_ino;
    s.device = info.st_rdev;
    std::error_code ec;
    if (S_ISDIR(info.st_mode)) {
        for (const auto& e : fs::directory_iterator(path, ec)) s.contents.push_back(e.path().filename().string());
        std::sort(s.contents.begin(), s.contents.end());
    } else if (S_ISLNK(info.st_mode)) {
        // The target is stored as the link spells it, so a dangling link works too.
        s.contents.push_back(fs::read_symlink(path, ec).string());
    }
    return s;
}

std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start; an empty prefix matches
        // every name.
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace tarla::testing
