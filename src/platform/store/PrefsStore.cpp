#include "platform/store/PrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <sys/stat.h>

#include "platform/store/KeyQuoting.h"
#include "platform/store/MoveAside.h"

namespace tarla::store {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSet =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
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

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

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

// Results that say nothing about the file itself: it must not be moved aside for them.
bool fileMayBeFine(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_FULL;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, bool inMemory) : path_(std::move(path)), inMemory_(inMemory) {}

PrefsStore::~PrefsStore() = default;

PrefsStore::Opened PrefsStore::open(const std::string& path) {
    int code = SQLITE_OK;
    std::string why;
    if (auto store = connect(path, false, code, why)) return {std::move(store), {}};

    std::string problem = "prefs store " + path + " cannot be used (" + why + ")";
    if (!fileMayBeFine(code) && exists(path)) {
        const MovedAside aside = moveAside(path, std::time(nullptr));
        if (aside.moved) {
            if (auto fresh = connect(path, false, code, why)) {
                return {std::move(fresh), problem + "; moved it to " + aside.to + " and started a fresh store"};
            }
            problem += "; moved it to " + aside.to + " but cannot create a fresh store there (" + why + ")";
        } else {
            problem += "; cannot move it aside: " + aside.error;
        }
    }
    problem += "; keeping preferences in memory only, changes will be lost at exit";
    auto memory = connect(path, true, code, why);
    if (!memory) {
        // Out of memory even for that: every key reads 0 and writes fail, but the game goes on.
        memory.reset(new PrefsStore(path, true));
        problem += " (even a memory store failed: " + why + ")";
    }
    return {std::move(memory), problem};
}

std::unique_ptr<PrefsStore> PrefsStore::connect(const std::string& path, bool inMemory, int& failureCode,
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
    if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // A file that is not a database, or is cut short, fails on this first read; damage further in shows
    // in the check's own lines.
    {
        Statement check = prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
        std::string verdict;
        int lines = 0;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW && lines < kCheckLinesShown) {
            verdict += (lines++ == 0 ? "" : "; ") + columnText(check.get(), 0);
        }
        if (verdict != "ok") {
            if (verdict.empty()) return fail(rc, sqlite3_errmsg(db));
            return fail(SQLITE_CORRUPT, "quick_check: " + verdict);
        }
    }
    if (!inMemory) {
        // A file system without shared memory keeps the rollback journal; with synchronous=FULL that is
        // just as durable, only slower.
        rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

    store->set_ = prepare(db, kSet, rc);
    if (rc == SQLITE_OK) store->list_ = prepare(db, kList, rc);
    if (rc == SQLITE_OK) store->dataVersion_ = prepare(db, kDataVersion, rc);
    if (rc == SQLITE_OK) rc = store->refresh();
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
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

bool PrefsStore::set(std::string_view key, int value) {
    if (!set_) {
        lastError_ = "cannot write " + describeKey(key) + ": no store";
        return false;
    }
    sqlite3_stmt* statement = set_.get();
    int rc = bindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const bool written = rc == SQLITE_DONE;
    if (!written) noteError("cannot write " + describeKey(key));
    finish(statement);
    if (written) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            values_.emplace(key, value);
        } else {
            found->second = value;
        }
    }
    return written;
}

std::vector<std::pair<std::string, int>> PrefsStore::list() const {
    if (!dataVersion_) return {};
    if (refresh() != SQLITE_OK) noteError("cannot list keys");
    return {values_.begin(), values_.end()};
}

const std::string& PrefsStore::path() const {
    return path_;
}

bool PrefsStore::inMemory() const {
    return inMemory_;
}

const std::string& PrefsStore::lastError() const {
    return lastError_;
}

void PrefsStore::noteError(const std::string& what) const {
    lastError_ = what + " in " + (inMemory_ ? "the memory store for " : "") + path_ + ": " +
                 sqlite3_errmsg(db_.get());
}

}  // namespace tarla::store
