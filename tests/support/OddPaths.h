#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tarla::testing {
// Things that are not a regular file, made inside a test's own temp folder, to be given where the
// game expects one of the player's files. Never the system's own devices: a node made with mknod
// here has the null device's numbers but is a file of its own in the temp folder.
struct OddPath {
    const char* name;
    // Makes it at `path`; false (with the reason) when this machine cannot (no mknod, say).
    std::function<bool(const std::string& path, std::string& why)> make;
};
// A folder holding a file, a named pipe, a character device, a link to a folder.
const std::vector<OddPath>& oddPaths();
inline void PrintTo(const OddPath& path, std::ostream* os) { *os << path.name; }

// What an entry is, without following links, and what a folder holds: equal snapshots mean it was
// left exactly as it was.
struct EntrySnapshot {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    std::vector<std::string> contents;  // a folder's entries, or a link's target
    bool operator==(const EntrySnapshot&) const = default;
};
EntrySnapshot snapshotOf(const std::string& path);

// Every entry of `folder` whose name starts with `prefix`.
std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix);
}  // namespace tarla::testing
