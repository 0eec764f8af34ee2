#pragma once
#include <ctime>
#include <string>

namespace tarla::store {

struct MovedAside {
    bool moved = false;
    std::string to;     // where the file went, when moved
    std::string error;  // why it could not be moved, when not
};

// Renames a store file that cannot be used to "<path>.corrupt-<UTC time of `now`>" (with "-2", "-3", ...
// added if that name is taken) so a fresh store can take its place. Nothing is deleted or overwritten: the
// bytes stay there for a later look. Its -wal, -shm and -journal companions move along under the same new
// name; a stale WAL left at `path` would otherwise be replayed into the fresh store. Only a regular file
// is ever moved: anything else at `path` (a folder, a device, a link) is refused and left as it is.
MovedAside moveAside(const std::string& path, std::time_t now);

}  // namespace tarla::store
