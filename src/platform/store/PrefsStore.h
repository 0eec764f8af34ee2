#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/SqliteHandles.h"

namespace tarla::store {

// The game's preferences: string keys to signed 32-bit integers, kept in one SQLite file.
//
// Keys are byte strings matched exactly: case-sensitive, never trimmed or normalised. UTF-8 is expected, but
// any bytes round-trip (quotes, spaces, NUL). The empty key is an ordinary key like any other.
// An absent key reads 0, and so does a stored value that is not an integer within int32 (a hand-edited file).
// Each set() is its own committed transaction (WAL journal, synchronous=FULL): once it returns true the
// value survives the process being killed.
//
// The file holds one table, `prefs (key TEXT PRIMARY KEY, value INTEGER)`, so it can be looked at and
// edited with the sqlite3 shell. Reads are served from a copy of that table held in memory, reloaded when
// another connection (the `tarla prefs` command, say) has changed the file. Not thread-safe: use a store
// from one thread.
class PrefsStore {
public:
    struct Opened {
        std::unique_ptr<PrefsStore> store;  // never null
        std::string problem;                // empty if all went fine, else one line to log at error level
    };

    // Opens the store at `path`, creating the file if needed (not its folder). Never fails: a file that
    // cannot be opened, is not a database or is corrupt is renamed to "<path>.corrupt-<UTC time>" and a
    // fresh store is created in its place; if no store can be had at `path` at all (folder missing or not
    // writable, file locked by another process), the store lives in memory for this run. Either way
    // `problem` says what happened.
    static Opened open(const std::string& path);

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // The value under `key`, or 0. Does not allocate unless another connection changed the file since the
    // last read. If the file cannot be read the last known value is returned and the error kept in
    // lastError().
    int get(std::string_view key) const;
    // Stores `value` under `key`, durably. False if the write failed (disk full, file gone read-only...),
    // with the reason in lastError(); the old value stays.
    bool set(std::string_view key, int value);
    // Every key and its value (as get() would read it), sorted by key bytes.
    std::vector<std::pair<std::string, int>> list() const;

    // The path open() was given, also when the store fell back to memory.
    const std::string& path() const;
    // True when nothing is written to disk (open() could not get a file store).
    bool inMemory() const;
    // Text of the most recent failed get(), set() or list(); empty while none has failed.
    const std::string& lastError() const;

private:
    PrefsStore(std::string path, bool inMemory);

    // Opens and checks one database (the file at `path`, or a memory one), ready for use; null on failure,
    // with SQLite's result code and the reason.
    static std::unique_ptr<PrefsStore> connect(const std::string& path, bool inMemory, int& failureCode,
                                               std::string& failure);
    // Reloads the copy if another connection changed the file since; SQLite's result code.
    int refresh() const;
    int reload() const;
    void noteError(const std::string& what) const;

    std::string path_;
    bool inMemory_;
    Database db_;
    Statement set_;
    Statement list_;
    Statement dataVersion_;  // changes when another connection commits to the file
    mutable long long knownDataVersion_ = -1;
    mutable std::map<std::string, int, std::less<>> values_;
    mutable std::string lastError_;
};

// Where the game keeps its preferences: $XDG_DATA_HOME/tarla/prefs.sqlite when XDG_DATA_HOME is an absolute
// path, else $HOME/.local/share/tarla/prefs.sqlite. Creates the folder (if that fails, open() says so).
std::string defaultPrefsPath();

// `tarla prefs ...`: `args` are the words after "prefs".
//   list            every key, one line each:  "<key>"=<value>
//   get KEY         the value alone:           <value>
//   set KEY VALUE   stores it and prints the line as list would
// Keys are printed double-quoted with JSON escapes (\" \\ \n \r \t \u00XX), valid UTF-8 as is, and \xHH
// for bytes that are not valid UTF-8, so any key reads back unambiguously. VALUE is a 32-bit signed integer
// in plain decimal (optional leading '-'). Returns 0 on success, 2 on wrong usage or a bad VALUE (store left
// unchanged), 1 when the store cannot be read or written. Problems go to `err`.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& path, std::ostream& out,
                    std::ostream& err);

}  // namespace tarla::store
