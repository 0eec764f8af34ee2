#include "platform/files/DataFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarla {
namespace {
namespace fs = std::filesystem;

std::string sizeText(size_t bytes) {
    return bytes >= (size_t(1) << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// Why a file of this kind is refused; empty for a regular file.
std::string kindFault(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "is not a regular file";
}

template <class Bytes> bool readInto(const std::string& path, Bytes& out, std::string& why, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) why = std::string("cannot read: ") + std::strerror(errno);
    if (ok && !(why = kindFault(st.st_mode)).empty()) ok = false;
    if (ok && size_t(st.st_size) > maxBytes) {
        why = "is larger than " + sizeText(maxBytes);
        ok = false;
    }
    if (ok) {
        out.clear();
        out.resize(size_t(st.st_size));
        size_t have = 0;
        // Read to the end even if the file grew since fstat, but never past the limit.
        for (;;) {
            if (have == out.size()) {
                if (have >= maxBytes + 1) break;
                out.resize(std::min(maxBytes + 1, have + 4096));
            }
            const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot read: ") + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            have += size_t(n);
        }
        out.resize(have);
        if (ok && have > maxBytes) {
            why = "is larger than " + sizeText(maxBytes);
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

// The file's resolved path when it lies inside the resolved root.
bool resolveInside(const std::string& root, const std::string& relative, std::string& resolved, std::string& why) {
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) {
        why = "the assets folder " + root + " cannot be read: " + ec.message();
        return false;
    }
    const fs::path file = fs::canonical(base / relative, ec);
    if (ec) {
        why = ec == std::errc::no_such_file_or_directory ? "file not found" : "cannot open: " + ec.message();
        return false;
    }
    auto b = base.begin(), f = file.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == file.end() || *f != *b) {
            why = "leads outside the assets folder (to " + file.string() + ")";
            return false;
        }
    resolved = file.string();
    return true;
}
}  // namespace

DataResult<std::string> readDataFile(const std::string& path, size_t maxBytes) {
    std::string out, why;
    if (!readInto(path, out, why, maxBytes)) return DataError{path, "", 0, why};
    return out;
}

DataResult<std::string> readAssetFile(const std::string& root, const std::string& relative, size_t maxBytes) {
    std::string resolved, out, why;
    if (!resolveInside(root, relative, resolved, why) || !readInto(resolved, out, why, maxBytes))
        return DataError{relative, "", 0, why};
    return out;
}

DataResult<std::vector<uint8_t>> readAssetBytes(const std::string& root, const std::string& relative,
                                                size_t maxBytes) {
    std::string resolved, why;
    std::vector<uint8_t> out;
    if (!resolveInside(root, relative, resolved, why) || !readInto(resolved, out, why, maxBytes))
        return DataError{relative, "", 0, why};
    return out;
}

Checked checkAssetFile(const std::string& root, const std::string& relative) {
    std::string resolved, reason;
    if (!resolveInside(root, relative, resolved, reason)) return DataError{relative, "", 0, reason};
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0)
        return DataError{relative, "", 0, std::string("cannot open: ") + std::strerror(errno)};
    reason = kindFault(st.st_mode);
    if (!reason.empty()) return DataError{relative, "", 0, reason};
    // Unreadable: refused with no reason of its own, as before.
    if (::access(resolved.c_str(), R_OK) != 0) return DataError{relative, "", 0, ""};
    return {};
}
}  // namespace tarla
