/*
 * Keeps preference changes in a small text file beside the store and reads them back under strict
 * checks. Writing builds the whole text in memory, then goes through a temp file, so a reader sees
 * either the old file or the new one. Reading stops at the first line that does not fit and then
 * hands back no entries at all. Keys travel as hex through a pair of helpers that undo each other,
 * and writing and removing both end by syncing the folder.
 */
#include "platform/store/UnsavedChanges.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/store/Int32Text.h"

namespace tarla::store {
namespace {

constexpr const char* kHeader = "tarla unsaved preferences 1";
// More than the game has keys by far: a bigger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// A bare name gives ".", "/prefs" gives "/" rather than an empty string, and "a/b/prefs" gives
// "a/b".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Uses errno as it stands, so it has to run before close or another call that may change it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// A rename or unlink changes the folder, not the file's data, so syncing the file alone would not
// make it last through a crash.
bool syncFolder(const std::string& file, std::string& error) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError("cannot open the folder of " + file);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = systemError("cannot sync the folder of " + file);
    ::close(fd);
    return synced;
}

// write may take only part of the text, so done moves on by what was taken and the rest is tried
// again. An interrupted call is repeated; a result of 0 counts as failure, so the loop cannot spin
// without progress.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The cast matters where char is signed: byte 0xE9 would be negative, and so would the
        // index. With it, 0xE9 gives 14 and then 9, "e9".
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

// Upper-case digits give -1 as well, since hexOf writes only lower case.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes hexOf: "6b" is 6 * 16 + 11 = 107, the letter k. Empty text gives an empty key and
// succeeds. On false, bytes may hold the pairs decoded so far.
bool bytesOf(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

}  // namespace

std::string UnsavedChanges::fileFor(const std::string& storePath) { return storePath + ".unsaved"; }

bool UnsavedChanges::write(const std::string& storePath, const Entries& entries, std::string& error) {
    const std::string file = fileFor(storePath);
    const std::string temp = file + ".tmp";
    std::string text = std::string(kHeader) + "\n";
    // The key "k1" with value -5 becomes "-5 6b31"; hex holds no space or newline, so no key can
    // break the line layout.
    for (const auto& [key, value] : entries) text += std::to_string(value) + " " + hexOf(key) + "\n";
    text += "end " + std::to_string(entries.size()) + "\n";

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create " + temp);
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok) error = systemError("cannot write " + temp);
    // Synced before the rename, or a crash could leave the final name on a file whose data never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = systemError("cannot sync " + temp);
    }
    ::close(fd);
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = systemError("cannot rename " + temp + " to " + file);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is done by now, so false from here means the new file is in place but may not
    // outlast a crash.
    return syncFolder(file, error);
}

UnsavedChanges::Read UnsavedChanges::read(const std::string& storePath) {
    Read result;
    const std::string file = fileFor(storePath);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return result;
    result.found = true;
    const auto refuse = [&](int line, const std::string& why) {
        result.entries.clear();
        result.problem = file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why + "; left it as it is";
        return result;
    };
    // Checked before opening, since opening a named pipe could block.
    if (!S_ISREG(info.st_mode)) return refuse(0, "not a regular file");
    if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) return refuse(0, "too big to be one of the game's");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse(0, systemError("cannot read it"));
    std::string line;
    int number = 1;
    if (!std::getline(in, line) || line != kHeader) return refuse(number, "not a file of unsaved preferences");
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (ended) return refuse(number, "more after the end line");
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) return refuse(number, "expected \"<value> <key in hex>\"");
        const std::string first = line.substr(0, space), second = line.substr(space + 1);
        if (first == "end") {
            // Compared as text, so "end 02" is refused for two entries.
            if (second != std::to_string(result.entries.size()))
                return refuse(number, "the end line counts " + second + " changes, the file has " +
                                          std::to_string(result.entries.size()));
            ended = true;
            continue;
        }
        const auto value = parseInt32(first);
        std::string key;
        if (!value) return refuse(number, "the value is not a 32-bit whole number");
        if (!bytesOf(second, key)) return refuse(number, "the key is not lower-case hex bytes");
        result.entries.emplace_back(std::move(key), *value);
    }
    if (!ended) return refuse(number, "cut short: no end line");
    return result;
}

bool UnsavedChanges::remove(const std::string& storePath, std::string& error) {
    const std::string file = fileFor(storePath);
    if (::unlink(file.c_str()) != 0) {
        // The file is already gone, which is what the caller wants, and there is no folder change
        // to sync.
        if (errno == ENOENT) return true;
        error = systemError("cannot remove " + file);
        return false;
    }
    return syncFolder(file, error);
}

}  // namespace tarla::store
