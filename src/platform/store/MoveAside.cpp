/*
 * Renames an unusable store file, together with its SQLite companions, to a free name beside it.
 * moveAside first refuses anything but a regular file, then tries numbered names until both the
 * name and its companion names are free, and only then moves the companions. Existing files are
 * kept by renameNoReplace, which reports a taken name as EEXIST so the loop can go on to the next
 * one.
 */
#include "platform/store/MoveAside.h"

#include "platform/store/PathKind.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace tarla::store {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxNameTries = 1000;

// Uses lstat so that a dangling symbolic link also counts as a taken name.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames `from` to `to` unless `to` already exists. Returns 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only EINVAL and ENOSYS lead on to the fallback; other errors, EEXIST among them, go back to
    // the caller as they are.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename atomically without replacing: check first instead.
#endif
    if (exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string utcStamp(std::time_t now) {
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool companionsFree(const std::string& target) {
    for (const char* suffix : kCompanions) {
        if (exists(target + suffix)) return false;
    }
    return true;
}

}  // namespace

MovedAside moveAside(const std::string& path, std::time_t now) {
    const std::string base = path + ".corrupt-" + utcStamp(now);
    MovedAside result;
    // entryKind does not follow links, matching rename, which would move the link and not its
    // target.
    if (entryKind(path) != PathKind::Regular) {
        result.error = path + " is " + describeEntry(path, false) + ", not a regular file: left as it is";
        return result;
    }
    for (int attempt = 1; attempt <= kMaxNameTries && !result.moved; ++attempt) {
        // The first try uses the plain name, the second adds "-2", and the last one adds "-1000".
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // Checked before the main file moves, because the companions must later fit under the same
        // new name; a leftover "-wal" there rules the whole name out.
        if (!companionsFree(target)) continue;
        const int error = renameNoReplace(path, target);
        if (error == EEXIST) continue;
        if (error != 0) {
            result.error = "cannot rename " + path + " to " + target + ": " + std::strerror(error);
            return result;
        }
        result.moved = true;
        result.to = target;
    }
    if (!result.moved) {
        result.error = "every name like " + base + " is taken";
        return result;
    }
    for (const char* suffix : kCompanions) {
        const std::string from = path + suffix;
        // A companion that is absent is normal and does not count as a failure.
        if (!exists(from)) continue;
        const int error = renameNoReplace(from, result.to + suffix);
        if (error != 0) {
            // The fresh store must not start next to the old WAL: call the whole move failed.
            result.moved = false;
            result.error = "moved " + path + " to " + result.to + " but cannot move " + from + ": " +
                           std::strerror(error);
            return result;
        }
    }
    return result;
}

}  // namespace tarla::store
