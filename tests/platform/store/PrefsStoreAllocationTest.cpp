#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "CountingAllocator.h"
#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

// get() runs in first-frame handlers: once warm it must not touch the heap, neither in our code (counted by
// the replaced operator new) nor inside SQLite (its own malloc statistics).
TEST(PrefsStoreAllocation, WarmGetAllocatesNothing) {
    tarla::testing::TempDir folder;
    PrefsStore::Opened opened = PrefsStore::open(folder.file("prefs.sqlite"));
    PrefsStore& store = *opened.store;
    const std::string longKey(3000, 'k');  // spills onto overflow pages in the file
    ASSERT_TRUE(store.set("volume", 7));
    ASSERT_TRUE(store.set(longKey, 3));
    const std::string_view keys[] = {"volume", "absent", longKey, ""};
    for (const std::string_view key : keys) store.get(key);

    sqlite3_int64 outstanding = 0;
    sqlite3_int64 peak = 0;
    sqlite3_status64(SQLITE_STATUS_MALLOC_COUNT, &outstanding, &peak, 1);  // peak := outstanding
    const long long newCallsBefore = tarla::testing::heapAllocations();
    int sum = 0;
    for (int round = 0; round < 100; ++round) {
        for (const std::string_view key : keys) sum += store.get(key);
    }
    const long long newCalls = tarla::testing::heapAllocations() - newCallsBefore;
    sqlite3_int64 outstandingAfter = 0;
    sqlite3_status64(SQLITE_STATUS_MALLOC_COUNT, &outstandingAfter, &peak, 0);

    EXPECT_EQ(sum, 100 * (7 + 3));
    EXPECT_EQ(newCalls, 0);
    EXPECT_EQ(peak, outstanding) << "SQLite allocated during get()";
}

}  // namespace
}  // namespace tarla::store
