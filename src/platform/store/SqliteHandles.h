#pragma once
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tarla::store {

// Owning handles for SQLite objects, so headers need not include sqlite3.h.
struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace tarla::store
