/*
 * Lets unique_ptr release SQLite objects; sqlite3_close_v2 puts off the real close until the
 * connection's statements are finalized.
 */
#include "platform/store/SqliteHandles.h"

#include <sqlite3.h>

namespace tarla::store {

void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace tarla::store
