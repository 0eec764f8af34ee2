#pragma once
#include <sqlite3.h>
#include <string>

namespace tarla::testing {
// Another program in the middle of a write to a game's progress store: it holds the store's write
// lock (readers still get in) until released.
class StoreLock {
public:
    explicit StoreLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // A store as the game makes it (WAL), so that the game opens it, then only waits to write.
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                          "value INTEGER NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~StoreLock() {
        release();
        sqlite3_close(db_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool locked() const { return locked_; }
    void release() {
        if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};
}  // namespace tarla::testing
