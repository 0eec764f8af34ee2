#include "platform/store/PrefsStore.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/store/KeyQuoting.h"
#include "platform/store/MoveAside.h"
#include "platform/store/PathKind.h"
#include "platform/store/UnsavedChanges.h"

namespace tarla::store {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// An update, then an insert when no row had the key: unlike an upsert this needs no primary key, so a
// table someone re-made by hand without one still takes writes.
constexpr const char* kUpdate = "UPDATE prefs SET value = ?2 WHERE key = ?1";
constexpr const char* kInsert = "INSERT INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kList = "SELECT key, value FROM prefs";
// Unlike a SELECT, this runs without opening a cursor, so checking it costs no allocation (this SQLite
// build has no lookaside memory: every cursor is a malloc).
constexpr const char* kDataVersion = "PRAGMA data_version";

// Long enough for the `tarla prefs` command to wait out a write of the running game.
constexpr int kBusyTimeoutMs = 2000;
// quick_check lines quoted in the problem text.
constexpr int kCheckLinesShown = 3;
// Key bytes quoted in an error text.
constexpr std::size_t kKeyBytesShown = 64;

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The stored value as the game sees it: anything but an integer within int32 reads 0.
int readInt32(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return 0;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

int bindKey(sqlite3_stmt* statement, std::string_view key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    // A null pointer would bind SQL NULL, which the table refuses: the empty key needs a real one. The key
    // stays bound only until the statement is reset, so SQLite need not copy it.
    const char* bytes = key.empty() ? "" : key.data();
    return sqlite3_bind_text(statement, 1, bytes, static_cast<int>(key.size()), SQLITE_STATIC);
}

// Ends one use of a reused statement: ends its read transaction (so later reads see other writers) and
// drops the borrowed key pointer.
void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string describeKey(std::string_view key) {
    if (key.size() <= kKeyBytesShown) return "key " + quoteKey(key);
    return "key " + quoteKey(key.substr(0, kKeyBytesShown)) + "... (" + std::to_string(key.size()) + " bytes)";
}

// SQLite's message, said plainly when the disk is full: SQLite itself often only sees a failed
// write ("disk I/O error") where the system said there was no space.
std::string reasonOf(sqlite3* db, int code) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xFF;
    const int systemError = db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        return "the disk is full (" + message + ")";
    return message;
}

std::string keysText(std::size_t count) { return std::to_string(count) + (count == 1 ? " key" : " keys"); }

bool entryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

long long fileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The journal files SQLite made for a connection that then failed: an empty WAL and an index cut
// short say nothing, and would only puzzle whoever looks at the folder. Files that were there
// before are someone's (another connection's, or the journal of the last run) and stay.
void removeFailedJournal(const std::string& path, bool walBefore, bool shmBefore) {
    if (!walBefore && fileSize(path + "-wal") == 0) ::unlink((path + "-wal").c_str());
    if (!shmBefore && !entryExists(path + "-wal") && entryExists(path + "-shm")) ::unlink((path + "-shm").c_str());
}

// The only results that say the file itself is damaged: nothing else moves it aside.
bool isDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `path` as an SQLite file: URI (the characters that end or escape a URI path percent-encoded).
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            uri += '%';
            uri += kDigits[static_cast<unsigned char>(c) >> 4];
            uri += kDigits[c & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// Every key of the prefs table that one read-only connection can read; false when it read nothing.
bool readTable(const std::string& name, int flags, std::vector<std::pair<std::string, int>>& out) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_READONLY, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(raw, 200);
    Statement list = prepare(raw, kList, rc);
    if (rc != SQLITE_OK) return false;
    std::vector<std::pair<std::string, int>> rows;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        rows.emplace_back(columnText(list.get(), 0), readInt32(list.get(), 1));
    }
    if (rc != SQLITE_DONE && rows.empty()) return false;
    out = std::move(rows);
    return true;
}

// The keys of the store at `path` with its journal, read from copies of the two in a private temp
// folder: a journal on a read-only disk whose index file is missing cannot be read in place.
bool readCopyWithJournal(const std::string& path, std::vector<std::pair<std::string, int>>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "tarla-prefs-read-XXXXXX").string();
    if (ec || ::mkdtemp(folder.data()) == nullptr) return false;
    const std::string copy = folder + "/prefs.sqlite";
    bool read = fs::copy_file(path, copy, ec) && fs::copy_file(path + "-wal", copy + "-wal", ec) &&
                readTable(copy, 0, out);
    fs::remove_all(folder, ec);
    return read;
}

struct Readable {
    bool read = false;  // the table could be read (it may hold no keys)
    std::vector<std::pair<std::string, int>> rows;
    std::string note;  // empty, or why the newest progress is not among them
};

// What can still be read from a store file that cannot be used for writing: through a read-only
// connection, else with its journal from copies, else straight from the main file, ignoring locks
// and the WAL (a store locked by another process, a WAL that cannot be opened on a read-only disk).
// Empty when nothing can be read.
Readable readWhatCan(const std::string& path) {
    Readable readable;
    readable.read = true;
    if (readTable(path, 0, readable.rows)) return readable;
    const bool journal = fileSize(path + "-wal") > 0;
    if (journal && readCopyWithJournal(path, readable.rows)) return readable;
    if (readTable(fileUri(path, "immutable=1"), SQLITE_OPEN_URI, readable.rows)) {
        if (journal)
            readable.note = "the newest progress, in " + path + "-wal, cannot be read here, only what " + path +
                            " itself holds";
        return readable;
    }
    return {};
}

}  // namespace

PrefsStore::PrefsStore(std::string path, bool inMemory) : path_(std::move(path)), inMemory_(inMemory) {}

PrefsStore::~PrefsStore() = default;

PrefsStore::Opened PrefsStore::open(const std::string& path) {
    const bool walBefore = entryExists(path + "-wal"), shmBefore = entryExists(path + "-shm");
    Opened opened = openFile(path);
    // The connections that tried the file, and read what they could of it, are closed now.
    if (opened.store->inMemory()) removeFailedJournal(path, walBefore, shmBefore);
    // SQLite's name for a store that is never on disk has nothing kept next to it.
    if (path != ":memory:") takeUnsaved(opened);
    return opened;
}

void PrefsStore::takeUnsaved(Opened& opened) {
    const std::string& path = opened.store->path();
    UnsavedChanges::Read kept = UnsavedChanges::read(path);
    if (!kept.found) return;
    const std::string file = UnsavedChanges::fileFor(path);
    const auto problem = [&](const std::string& line) {
        opened.problem += (opened.problem.empty() ? "" : "; ") + line;
    };
    if (!kept.problem.empty()) {
        problem("prefs store: the changes the last run could not save cannot be read: " + kept.problem);
        return;
    }
    const std::string count = std::to_string(kept.entries.size()) + (kept.entries.size() == 1 ? " change" : " changes");
    if (!opened.store->setAll(kept.entries)) {
        opened.unsaved = kept.entries;
        problem("prefs store: cannot save the " + count + " the last run kept in " + file + " yet (" +
                opened.store->lastError() + "); keeping them there and trying again");
        return;
    }
    if (opened.store->inMemory()) {
        // In the memory store, so every read sees them; the file keeps them until the store file
        // takes them.
        opened.unsaved = kept.entries;
        opened.note = "prefs store: using the " + count + " the last run kept in " + file +
                      "; they are saved once " + path + " can be written";
        return;
    }
    std::string error;
    if (!UnsavedChanges::remove(path, error)) {
        problem("prefs store: saved the " + count + " the last run kept in " + file + " but " + error);
        return;
    }
    opened.note = "prefs store: saved the " + count + " the last run kept in " + file + " to " + path;
}

PrefsStore::Opened PrefsStore::openFile(const std::string& path) {
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Directory || kind == PathKind::Other) {
        return inMemoryInstead(path,
                               "prefs store " + path + " is " + describeEntry(path) +
                                   ", not a store file: left as it is; keeping preferences in memory only, "
                                   "changes will be lost at exit",
                               {}, false);
    }
    int code = SQLITE_OK;
    std::string why;
    if (auto store = connect(path, false, code, why)) return {std::move(store), {}, false};

    std::string problem = "prefs store " + path + " cannot be used (" + why + ")";
    if (isDamage(code) && entryKind(path) == PathKind::Regular) {
        const MovedAside aside = moveAside(path, std::time(nullptr));
        if (aside.moved) {
            if (auto fresh = connect(path, false, code, why)) {
                return {std::move(fresh), problem + "; moved it to " + aside.to + " and started a fresh store", false};
            }
            problem += "; moved it to " + aside.to + " but cannot create a fresh store there (" + why + ")";
            return inMemoryInstead(path, problem + "; keeping preferences in memory only", {}, true);
        }
        return inMemoryInstead(path,
                               problem + "; cannot move it aside: " + aside.error +
                                   "; keeping preferences in memory only, changes will be lost at exit",
                               {}, false);
    }
    // Not damage: the file may well be fine, and hold the player's progress. Keep it, and what of it
    // can be read.
    Readable readable;
    if (kind == PathKind::Regular) {
        readable = readWhatCan(path);
        problem += "; left it as it is, " + keysText(readable.rows.size()) + " read from it";
        if (!readable.note.empty()) problem += " (" + readable.note + ")";
    }
    Opened kept = inMemoryInstead(path, problem + "; keeping changes in memory until it can be written", readable.rows, true);
    kept.fileRead = readable.read;
    return kept;
}

PrefsStore::Opened PrefsStore::inMemoryInstead(const std::string& path, std::string problem,
                                               const std::vector<std::pair<std::string, int>>& values,
                                               bool worthRetrying) {
    int code = SQLITE_OK;
    std::string why;
    auto memory = connect(path, true, code, why);
    if (!memory) {
        // Out of memory even for that: every key reads 0 and writes fail, but the game goes on.
        memory.reset(new PrefsStore(path, true));
        problem += " (even a memory store failed: " + why + ")";
    } else if (!values.empty() && !memory->setAll(values)) {
        problem += " (the keys read could not be kept: " + memory->lastError() + ")";
    }
    return {std::move(memory), std::move(problem), worthRetrying};
}

std::unique_ptr<PrefsStore> PrefsStore::connect(const std::string& path, int& failureCode, std::string& failure) {
    if (const PathKind kind = pathKind(path); kind == PathKind::Directory || kind == PathKind::Other) {
        failureCode = SQLITE_CANTOPEN;
        failure = path + " is " + describeEntry(path) + ", not a store file";
        return nullptr;
    }
    return connect(path, false, failureCode, failure);
}

std::unique_ptr<PrefsStore> PrefsStore::connect(const std::string& path, bool inMemory, int& failureCode,
                                                std::string& failure) {
    if (inMemory) return connectOnce(path, true, failureCode, failure);
    const bool walBefore = entryExists(path + "-wal"), shmBefore = entryExists(path + "-shm");
    std::unique_ptr<PrefsStore> store = connectOnce(path, false, failureCode, failure);
    if (!store) removeFailedJournal(path, walBefore, shmBefore);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::connectOnce(const std::string& path, bool inMemory, int& failureCode,
                                                    std::string& failure) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, inMemory));
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &raw, flags, nullptr);
    store->db_.reset(raw);
    sqlite3* db = raw;
    const auto fail = [&](int code, std::string text) {
        failureCode = code;
        failure = std::move(text);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc, reasonOf(db, rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // A file that is not a database, or is cut short, fails on this first read; damage further in shows
    // in the check's own lines.
    {
        Statement check = prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return fail(rc, reasonOf(db, rc));
        std::string verdict;
        int lines = 0;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW && lines < kCheckLinesShown) {
            verdict += (lines++ == 0 ? "" : "; ") + columnText(check.get(), 0);
        }
        if (verdict != "ok") {
            if (verdict.empty()) return fail(rc, reasonOf(db, rc));
            return fail(SQLITE_CORRUPT, "quick_check: " + verdict);
        }
    }
    if (!inMemory) {
        // A file system without shared memory keeps the rollback journal; with synchronous=FULL that is
        // just as durable, only slower.
        rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, reasonOf(db, rc));
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, reasonOf(db, rc));

    store->update_ = prepare(db, kUpdate, rc);
    if (rc == SQLITE_OK) store->insert_ = prepare(db, kInsert, rc);
    if (rc == SQLITE_OK) store->list_ = prepare(db, kList, rc);
    if (rc == SQLITE_OK) store->dataVersion_ = prepare(db, kDataVersion, rc);
    if (rc == SQLITE_OK) rc = store->refresh();
    if (rc != SQLITE_OK) return fail(rc, reasonOf(db, rc));
    if (!inMemory) {
        sqlite3_commit_hook(
            db,
            [](void* self) {
                ++static_cast<PrefsStore*>(self)->commits_;
                return 0;
            },
            store.get());
    }
    return store;
}

int PrefsStore::refresh() const {
    sqlite3_stmt* statement = dataVersion_.get();
    int rc = sqlite3_step(statement);
    const long long version = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : knownDataVersion_;
    finish(statement);
    if (rc != SQLITE_ROW) return rc;
    if (version == knownDataVersion_) return SQLITE_OK;
    // Version first, then the rows: a commit landing in between only causes one more reload.
    knownDataVersion_ = version;
    return reload();
}

int PrefsStore::reload() const {
    std::map<std::string, int, std::less<>> loaded;
    sqlite3_stmt* statement = list_.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        loaded.insert_or_assign(columnText(statement, 0), readInt32(statement, 1));
    }
    finish(statement);
    if (rc != SQLITE_DONE) {
        knownDataVersion_ = -1;  // keep the last known values and try again on the next read
        return rc;
    }
    values_ = std::move(loaded);
    return SQLITE_OK;
}

int PrefsStore::get(std::string_view key) const {
    if (!dataVersion_) return 0;
    if (refresh() != SQLITE_OK) noteError("cannot read " + describeKey(key));
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

int PrefsStore::write(std::string_view key, int value) {
    sqlite3_stmt* update = update_.get();
    int rc = bindKey(update, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(update, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(update);
    const bool updated = rc == SQLITE_DONE && sqlite3_changes(db_.get()) > 0;
    finish(update);
    if (rc != SQLITE_DONE || updated) return rc;
    sqlite3_stmt* insert = insert_.get();
    rc = bindKey(insert, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(insert);
    finish(insert);
    return rc;
}

void PrefsStore::remember(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(key, value);
    } else {
        found->second = value;
    }
}

bool PrefsStore::set(std::string_view key, int value) {
    if (!update_) {
        lastError_ = "cannot write " + describeKey(key) + ": no store";
        return false;
    }
    int rc = sqlite3_exec(db_.get(), kBegin, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = write(key, value);
    if (rc == SQLITE_DONE) rc = sqlite3_exec(db_.get(), kCommit, nullptr, nullptr, nullptr);
    lastWriteCode_ = rc;
    if (rc != SQLITE_OK) {
        noteError("cannot write " + describeKey(key));
        if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), kRollback, nullptr, nullptr, nullptr);
        return false;
    }
    remember(key, value);
    return true;
}

bool PrefsStore::setAll(const std::vector<std::pair<std::string, int>>& entries) {
    if (!update_) {
        lastError_ = "cannot write " + std::to_string(entries.size()) + " keys: no store";
        return false;
    }
    if (entries.empty()) return true;
    int rc = sqlite3_exec(db_.get(), kBegin, nullptr, nullptr, nullptr);
    std::size_t written = 0;
    while (rc == SQLITE_OK && written < entries.size()) {
        rc = write(entries[written].first, entries[written].second);
        if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
            ++written;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), kCommit, nullptr, nullptr, nullptr);
    lastWriteCode_ = rc;
    if (rc != SQLITE_OK) {
        noteError(written < entries.size() ? "cannot write " + describeKey(entries[written].first) + " (one of " +
                                                 std::to_string(entries.size()) + " keys written together)"
                                           : "cannot commit " + std::to_string(entries.size()) + " keys");
        if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), kRollback, nullptr, nullptr, nullptr);
        return false;
    }
    for (const auto& [key, value] : entries) remember(key, value);
    return true;
}

void PrefsStore::setBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

std::vector<std::pair<std::string, int>> PrefsStore::list() const {
    if (!dataVersion_) return {};
    if (refresh() != SQLITE_OK) noteError("cannot list keys");
    return {values_.begin(), values_.end()};
}

const std::string& PrefsStore::path() const {
    return path_;
}

bool PrefsStore::lastWriteWasLocked() const {
    const int primary = lastWriteCode_ & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isLockedOut(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool PrefsStore::inMemory() const {
    return inMemory_;
}

const std::string& PrefsStore::lastError() const {
    return lastError_;
}

void PrefsStore::noteError(const std::string& what) const {
    lastError_ = what + " in " + (inMemory_ ? "the memory store for " : "") + path_ + ": " +
                 reasonOf(db_.get(), sqlite3_extended_errcode(db_.get()));
}

}  // namespace tarla::store
