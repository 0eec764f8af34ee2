#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tarla::store {

// Preference changes the game could not commit to its store before it ended (another program held
// the store locked through the whole exit grace, say), kept in a small file next to the store,
// "<store>.unsaved", until the next start writes them into the store.
//
// The file is text: a header line, one "<value> <key as hex bytes>" line per change (hex, so any
// key bytes round-trip), and an "end <count>" line, so a file cut short is told from a whole one.
class UnsavedChanges {
public:
    using Entries = std::vector<std::pair<std::string, int>>;

    struct Read {
        bool found = false;      // the file is there
        Entries entries;         // what it holds (empty when it could not be read)
        std::string problem;     // empty, or one line: why it could not be read (the file is left)
    };

    // Where the changes of the store at `storePath` are kept.
    static std::string fileFor(const std::string& storePath);
    // Writes `entries` as the whole file, atomically: a temp file, fsync, renamed over the old one,
    // then the folder fsynced. False with the reason in `error` (the old file, if any, stays).
    static bool write(const std::string& storePath, const Entries& entries, std::string& error);
    static Read read(const std::string& storePath);
    // Removes the file (no file is fine), fsyncing the folder; false with the reason in `error`.
    static bool remove(const std::string& storePath, std::string& error);
};

}  // namespace tarla::store
