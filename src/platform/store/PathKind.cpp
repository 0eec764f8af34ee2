/*
 * Classifies what a path names through stat or lstat, and words it for messages. pathKind and
 * entryKind differ only in whether a final symbolic link is followed, and share kindOf for the
 * verdict.
 */
#include "platform/store/PathKind.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarla::store {
namespace {

PathKind kindOf(int statResult, const struct stat& info) {
    // errno is still that of the stat call, so no other call may come between the two. Only ENOENT
    // means Missing: a path that runs through a regular file fails with ENOTDIR and counts as
    // Other.
    if (statResult != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    if (S_ISREG(info.st_mode)) return PathKind::Regular;
    if (S_ISDIR(info.st_mode)) return PathKind::Directory;
    return PathKind::Other;
}

}  // namespace

PathKind pathKind(const std::string& path) {
    struct stat info {};
    const int result = ::stat(path.c_str(), &info);
    return kindOf(result, info);
}

PathKind entryKind(const std::string& path) {
    struct stat info {};
    const int result = ::lstat(path.c_str(), &info);
    return kindOf(result, info);
}

std::string describeEntry(const std::string& path, bool followLinks) {
    struct stat info {};
    const int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result != 0) return std::string("not to be looked at (") + std::strerror(errno) + ")";
    switch (info.st_mode & S_IFMT) {
    case S_IFREG: return "a regular file";
    case S_IFDIR: return "a directory";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFIFO: return "a named pipe";
    case S_IFSOCK: return "a socket";
    // Reached only with followLinks false, since stat reports the link's target.
    case S_IFLNK: return "a symbolic link";
    default: return "not a regular file";
    }
}

}  // namespace tarla::store
