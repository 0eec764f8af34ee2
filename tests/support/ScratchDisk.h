#pragma once
#include <string>

namespace tarla::testing {
// A small tmpfs mounted on a folder for one test: a disk that fills up, or turns read-only. The
// mount lives in a mount namespace of the test process's own, so nothing outside the test sees it
// and it goes away with the process even if the test does not get to unmount it. Needs root (or
// CAP_SYS_ADMIN); check mounted() and skip otherwise.
class ScratchDisk {
public:
    ScratchDisk(const std::string& folder, unsigned kibibytes);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }  // why it is not mounted
    const std::string& path() const { return folder_; }

    // Writes a filler file until the disk is full; true once writes fail with "no space".
    bool fill();
    // Removes the filler.
    void makeRoom();
    bool remountReadOnly();
    bool remountWritable();

private:
    std::string folder_;
    unsigned kibibytes_;
    bool mounted_ = false;
    std::string why_;
};
}  // namespace tarla::testing
