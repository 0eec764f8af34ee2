/*
 * Mounts a size-limited tmpfs over a folder, after moving the process into a private mount
 * namespace. The constructor does not throw when a system call fails: it keeps the reason and
 * leaves the disk unmounted. Filling, emptying and remounting then act on that folder, and the
 * destructor detaches only what was mounted.
 */
#include "ScratchDisk.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace tarla::testing {
namespace {
// Once per process: mounts made from here on are seen by this process only.
bool ownMountNamespace(std::string& why) {
    // The static runs the setup once and keeps its outcome, so after a failure each later disk
    // reports the same reason.
    static const std::string failure = [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // A new namespace can still share mount events with the one it was copied from; making the
        // whole tree private stops that.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    why = failure;
    return failure.empty();
}

std::string fillerOf(const std::string& folder) { return folder + "/filler"; }
}  // namespace

ScratchDisk::ScratchDisk(const std::string& folder, unsigned kibibytes) : folder_(folder), kibibytes_(kibibytes) {
    if (!ownMountNamespace(why_)) return;
    const std::string options = "size=" + std::to_string(kibibytes_) + "k,mode=0777";
    if (::mount("tarla-scratch", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

ScratchDisk::~ScratchDisk() {
    // Detaching lazily succeeds even while files on the disk are still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool ScratchDisk::fill() {
    // Append mode lets a second call extend the filler already there.
    const int fd = ::open(fillerOf(folder_).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    std::vector<char> block(4096, 'f');
    ssize_t written = 0;
    do {
        written = ::write(fd, block.data(), block.size());  // the last one short, then "no space"
    } while (written > 0);
    // Must come before close, which may overwrite errno.
    const bool full = written < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

void ScratchDisk::makeRoom() { ::unlink(fillerOf(folder_).c_str()); }

bool ScratchDisk::remountReadOnly() {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// A remount replaces the flags, so leaving out MS_RDONLY makes the disk writable again.
bool ScratchDisk::remountWritable() { return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT, nullptr) == 0; }
}  // namespace tarla::testing
