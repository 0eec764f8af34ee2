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
// Each set() is its own committed transaction, setAll() one for all its keys (WAL journal,
// synchronous=FULL): once it returns true the values survive the process being killed.
//
// The file holds one table, `prefs (key TEXT PRIMARY KEY, value INTEGER)`, so it can be looked at and
// edited with the sqlite3 shell; a table someone re-made without the primary key works too. Reads are
// served from a copy of that table held in memory, reloaded when another connection (the `tarla prefs`
// command, say) has changed the file. Not thread-safe: use a store from one thread at a time.
class PrefsStore {
public:
    struct Opened {
        std::unique_ptr<PrefsStore> store;  // never null
        std::string problem;                // empty if all went fine, else one line to log at error level
        // The store is in memory but the file at the path was left as it is and may take writes later
        // (it is locked, read-only, on a full disk...): connect() is worth trying again.
        bool worthRetrying = false;
        // The store is in memory, but the keys of the file it left as it is were read into it.
        bool fileRead = false;
        // Changes of the last run that it could not commit (UnsavedChanges) and that are not in the
        // file yet: the store's reads see them; whoever writes the store next should save them.
        std::vector<std::pair<std::string, int>> unsaved;
        // Empty, or one line to log at info level: the last run's unsaved changes are saved now.
        std::string note;
    };

    // Opens the store at `path`, creating the file if needed (not its folder). Never fails.
    // - Only real damage moves a file aside: SQLite finds it is not a database or is malformed, or the
    //   integrity check fails. It is renamed to "<path>.corrupt-<UTC time>" and a fresh store is created.
    // - A path that is not a regular file (a folder, a device, a pipe) is not touched at all.
    // - Anything else (locked by another process, read-only file or file system, disk full, a folder
    //   that is missing or may not be written) leaves the file as it is: the store lives in memory,
    //   holding every key that could still be read from the file.
    // Then the changes the last run could not commit, kept next to the file (UnsavedChanges), are
    // written into the store before anything reads it, and their file is removed once they are in
    // the store file. `problem` says what happened.
    static Opened open(const std::string& path);
    // One attempt at a store on the file at `path`, with nothing moved, repaired or made up: null on
    // failure, with SQLite's result code and the reason.
    static std::unique_ptr<PrefsStore> connect(const std::string& path, int& failureCode, std::string& failure);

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
    // Stores every entry in one transaction (later entries win over earlier ones with the same key): all
    // of them durably, or none. False as set() is.
    bool setAll(const std::vector<std::pair<std::string, int>>& entries);
    // Every key and its value (as get() would read it), sorted by key bytes.
    std::vector<std::pair<std::string, int>> list() const;

    // How long a write waits for another connection's lock before it fails with "database is locked".
    void setBusyTimeout(int milliseconds);
    // Transactions committed to the file by this store since it was opened.
    long long commits() const { return commits_; }

    // The path open() was given, also when the store fell back to memory.
    const std::string& path() const;
    // True when nothing is written to disk (open() could not get a file store).
    bool inMemory() const;
    // Text of the most recent failed get(), set() or list(); empty while none has failed.
    const std::string& lastError() const;
    // Whether the last set() or setAll() failed because another connection held the lock (which
    // passes by itself, unlike a full disk or a read-only file).
    bool lastWriteWasLocked() const;

private:
    PrefsStore(std::string path, bool inMemory);
    static Opened openFile(const std::string& path);
    // Writes the changes of the last run kept next to the store into it.
    static void takeUnsaved(Opened& opened);
    // A memory store holding `values` in place of the file at `path`.
    static Opened inMemoryInstead(const std::string& path, std::string problem,
                                  const std::vector<std::pair<std::string, int>>& values, bool worthRetrying);

    // Opens and checks one database (the file at `path`, or a memory one), ready for use; null on failure,
    // with SQLite's result code and the reason.
    static std::unique_ptr<PrefsStore> connect(const std::string& path, bool inMemory, int& failureCode,
                                               std::string& failure);
    static std::unique_ptr<PrefsStore> connectOnce(const std::string& path, bool inMemory, int& failureCode,
                                                   std::string& failure);
    // Reloads the copy if another connection changed the file since; SQLite's result code.
    int refresh() const;
    int reload() const;
    // Writes one entry inside the open transaction (or as its own); SQLite's result code.
    int write(std::string_view key, int value);
    void remember(std::string_view key, int value);
    void noteError(const std::string& what) const;

    std::string path_;
    bool inMemory_;
    Database db_;
    Statement update_;
    Statement insert_;
    Statement list_;
    Statement dataVersion_;  // changes when another connection commits to the file
    long long commits_ = 0;
    int lastWriteCode_ = 0;
    mutable long long knownDataVersion_ = -1;
    mutable std::map<std::string, int, std::less<>> values_;
    mutable std::string lastError_;
};

// Whether an SQLite result code says another connection held the lock.
bool isLockedOut(int code);

// Where the game keeps its preferences: $XDG_DATA_HOME/tarla/prefs.sqlite when XDG_DATA_HOME is an absolute
// path, else <home>/.local/share/tarla/prefs.sqlite (playerFolders() says which home). Creates the tarla
// folder (if that fails, open() says so), never a home. Empty when there is no home folder at all.
std::string defaultPrefsPath();

// `tarla prefs ...`: `args` are the words after "prefs".
//   list                  every key, one line each:  "<key>"=<value>; "(empty)" for none
//   get KEY               the value alone:           <value>; "not set" when there is no KEY
//   set [--force] KEY VALUE   stores it and prints the line as list would
//   --help                what these do, on `out`
// Keys are printed double-quoted with JSON escapes (\" \\ \n \r \t \u00XX), valid UTF-8 as is, and \xHH
// for bytes that are not valid UTF-8, so any key reads back unambiguously. VALUE is a 32-bit signed integer
// in plain decimal (optional leading '-'). With `isGameKey`, set refuses a KEY it does not know unless
// --force is given (get only notes it). list and get on a path with no store print "(empty)" / "not set"
// and create nothing. Returns 0 on success, 2 on wrong usage, a bad VALUE or an unknown KEY (store left
// unchanged), 1 when the store cannot be read or written. A store that may be read but not written now
// (read-only, locked, a full disk) is listed and read as it is, with a note on `err` that changes cannot
// be saved: exit 0. Problems go to `err`.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& path, std::ostream& out,
                    std::ostream& err, const std::function<bool(std::string_view)>& isGameKey = {});

}  // namespace tarla::store
