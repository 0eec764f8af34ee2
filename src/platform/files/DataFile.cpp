/*
 * Reads whole files under a size limit, from a plain path or through an asset source. readInto()
 * does the reading on an open descriptor and gives a bare reason on failure, to which readNamed()
 * adds the name. resolveInside() decides whether a path stays under its root. The asset functions
 * at the end get the source for their root from assetSource() and pass the call on, so callers
 * need not know whether it is a folder or an archive.
 */
#include "platform/files/DataFile.h"
#include "platform/files/AssetSource.h"
#include "platform/files/FileChecks.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarla::files {
namespace fs = std::filesystem;

std::string sizeText(size_t bytes) {
    // Rounds down to whole MiB, so a limit of 1.5 MiB is reported as 1 MiB.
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

// The faults here are bare reasons: the readers name the file.
template <class Bytes> Checked readInto(const std::string& path, Bytes& out, size_t maxBytes) {
    std::string why;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return DataError{"", "", 0, std::string("cannot open: ") + std::strerror(errno)};
    struct stat st {};
    // Asks the descriptor, not the path, so the file checked is the file read even if the path is
    // replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) why = std::string("cannot read: ") + std::strerror(errno);
    if (ok && !(why = kindFault(st.st_mode)).empty()) ok = false;
    // Refuses by the stated size before allocating; the check after the loop catches a file that
    // grew.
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
                // One byte past the limit is enough to prove the file too large. With maxBytes 10
                // and a 10-byte file, the buffer grows to 11, the next read returns 0 and the file
                // passes; an 11th byte ends the loop here and fails the check below.
                if (have >= maxBytes + 1) break;
                out.resize(std::min(maxBytes + 1, have + 4096));
            }
            const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
            // A signal cut in before any byte was read, so the same read is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot read: ") + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            have += size_t(n);
        }
        // Cuts off the unused room left by the last growth.
        out.resize(have);
        if (ok && have > maxBytes) {
            why = "is larger than " + sizeText(maxBytes);
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) return DataError{"", "", 0, why};
    return {};
}

// The file's resolved path when it lies inside the resolved root.
DataResult<std::string> resolveInside(const std::string& root, const std::string& relative) {
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return DataError{relative, "", 0, "the assets folder " + root + " cannot be read: " + ec.message()};
    // canonical() follows links and needs the file to exist, so a missing file is reported here.
    const fs::path file = fs::canonical(base / relative, ec);
    if (ec)
        return DataError{relative, "", 0,
                         ec == std::errc::no_such_file_or_directory ? "file not found" : "cannot open: " + ec.message()};
    auto b = base.begin(), f = file.begin();
    // Compares whole path parts, not text: with the base /data/assets, a file in /data/assets2
    // differs at the third part and is refused.
    for (; b != base.end(); ++b, ++f)
        if (f == file.end() || *f != *b)
            return DataError{relative, "", 0, "leads outside the assets folder (to " + file.string() + ")"};
    return file.string();
}

// The header only declares the template, so each Bytes type used from another source file needs
// its own line here.
template Checked readInto<std::string>(const std::string&, std::string&, size_t);
template Checked readInto<std::vector<uint8_t>>(const std::string&, std::vector<uint8_t>&, size_t);
}  // namespace tarla::files

namespace tarla {
using files::readInto;
namespace {
template <class Bytes> DataResult<Bytes> readNamed(const std::string& path, const std::string& name, size_t maxBytes) {
    Bytes out;
    if (Checked read = readInto(path, out, maxBytes); !read) return DataError{name, "", 0, read.error().message};
    return out;
}
}  // namespace

DataResult<std::string> readDataFile(const std::string& path, size_t maxBytes) {
    return readNamed<std::string>(path, path, maxBytes);
}

DataResult<std::string> readAssetFile(const std::string& root, const std::string& relative, size_t maxBytes) {
    DataResult<std::vector<uint8_t>> bytes = assetSource(root).read(relative, maxBytes);
    if (!bytes) return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

DataResult<std::vector<uint8_t>> readAssetBytes(const std::string& root, const std::string& relative,
                                                size_t maxBytes) {
    return assetSource(root).read(relative, maxBytes);
}

Checked checkAssetFile(const std::string& root, const std::string& relative) {
    return assetSource(root).check(relative);
}

std::vector<std::string> listAssetFiles(const std::string& root, const std::string& folder) {
    return assetSource(root).list(folder);
}
}  // namespace tarla
