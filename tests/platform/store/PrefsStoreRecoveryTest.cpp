/*
 * Exercises what PrefsStore::open() does with a store file that is damaged, locked or impossible
 * to create. A damaged file must be renamed with its bytes intact and replaced by a working empty
 * store; a lock or an unusable folder must lead to a store in memory and a problem text. The
 * shared fixture supplies the path, a realistic multi-page store and the checks after recovery,
 * while tables of cases supply the kinds of damage and the bad folders.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "FileBytes.h"
#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

namespace fs = std::filesystem;
using test::garbage;
using test::readBytes;
using TempFolder = tarla::testing::TempDir;
using test::writeBytes;

class PrefsStoreRecoveryTest : public ::testing::Test {
protected:
    // Every file the store was moved aside to, by name.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // rfind() with position 0 can match only at the start, so this is a prefix test:
            // prefs.sqlite itself and its -wal and -shm files are not counted.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) files.push_back(entry.path().string());
        }
        // directory_iterator gives no fixed order; sorting makes the result repeatable.
        std::sort(files.begin(), files.end());
        return files;
    }

    // A real store of several pages, closed so that everything is in the main file.
    void writeRealStore() {
        auto store = PrefsStore::open(path).store;
        // Each value equals the number in its key, so later tests can expect 299 from "key number
        // 299 with some padding".
        for (int i = 0; i < 300; ++i) store->set("key number " + std::to_string(i) + " with some padding", i);
        // Closing the last connection makes SQLite copy the WAL into the main file and delete it.
        // Damage applied to the main file alone would otherwise miss pages still held in the WAL.
        store.reset();
        ASSERT_FALSE(fs::exists(path + "-wal"));
        // More than four blocks of 4096 bytes, so the "page overwritten" case, which writes bytes
        // 12288 to 16383, lands inside the file.
        ASSERT_GT(fs::file_size(path), 4u * 4096);
    }

    // What a fresh store at `path` must do after a recovery.
    void expectFreshStoreWorks(PrefsStore& store) {
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.list().size(), 0u);
        ASSERT_TRUE(store.set("volume", 6)) << store.lastError();
        // Read through a second store while the first is still open, which shows that the value
        // reached the file and not just that object.
        EXPECT_EQ(PrefsStore::open(path).store->get("volume"), 6);
    }

    // Must stay declared before path, whose initializer uses it.
    TempFolder folder;
    std::string path = folder.file("prefs.sqlite");
};

// One way to spoil the file at the store path. With toRealStore false, apply has to create the
// file itself.
struct Damage {
    const char* name;
    bool toRealStore;  // else the damage is the whole file
    std::function<void(const std::string& path)> apply;
};

// Someone's hand-made table in the store file, its last page then overwritten.
void damageAnotherTable(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The recursive query adds 200 rows, enough for the new table to fill pages of its own at the
    // end of the file.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE notes (text TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                           " INSERT INTO notes SELECT printf('note %d with enough text to fill pages', i) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closing first gets the new rows into the main file, so the size taken next includes them.
    sqlite3_close(db);
    test::overwriteBytes(path, fs::file_size(path) - 4096, garbage(4096, 4));
}

// googletest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class DamagedFileTest : public PrefsStoreRecoveryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsBytesAndAFreshStoreTakesItsPlace) {
    if (GetParam().toRealStore) writeRealStore();
    GetParam().apply(path);
    // Taken between the damage and open(), since open() puts another file at this path.
    const std::string damagedBytes = readBytes(path);

    PrefsStore::Opened opened = PrefsStore::open(path);

    const std::vector<std::string> aside = asideFiles();
    // Fatal on a mismatch, because aside[0] is indexed below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), damagedBytes);
    EXPECT_NE(opened.problem.find(path), std::string::npos) << opened.problem;
    EXPECT_NE(opened.problem.find(aside[0]), std::string::npos) << opened.problem;
    expectFreshStoreWorks(*opened.store);
    // Reported once: the fresh store opens without complaint.
    EXPECT_EQ(PrefsStore::open(path).problem, "");
}

// The truncated case cuts off mid-page: a file of 20480 bytes shrinks to 10240 + 1234 = 11474,
// which ends inside its third 4096-byte block.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(
        Damage{"garbage", false, [](const std::string& path) { writeBytes(path, garbage(5000, 1)); }},
        Damage{"text", false, [](const std::string& path) { writeBytes(path, "volume=7\n"); }},
        Damage{"truncated", true,
               [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 + 1234); }},
        Damage{"headerless", true,
               [](const std::string& path) { test::overwriteBytes(path, 0, garbage(100, 2)); }},
        Damage{"page overwritten", true,
               [](const std::string& path) { test::overwriteBytes(path, 3 * 4096, garbage(4096, 3)); }},
        // Only quick_check finds this one: the prefs table itself reads fine.
        Damage{"other table damaged", true, damageAnotherTable}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores in parameter names, so "page
        // overwritten" becomes "page_overwritten".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PrefsStoreRecoveryTest, SecondDamageDoesNotOverwriteTheFirstOneMovedAside) {
    writeBytes(path, garbage(3000, 10));
    // The returned store is a temporary that closes within this statement, so the next write does
    // not hit a file that is still open.
    ASSERT_NE(PrefsStore::open(path).problem, "");
    writeBytes(path, garbage(3000, 11));
    ASSERT_NE(PrefsStore::open(path).problem, "");

    const std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {readBytes(aside[0]), readBytes(aside[1])};
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> written = {garbage(3000, 10), garbage(3000, 11)};
    // The names need not sort in the order the damage happened, so both lists are sorted and
    // compared by content alone.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(kept, written);
}

TEST_F(PrefsStoreRecoveryTest, GoodStoreIsNeverMovedAside) {
    writeRealStore();
    for (int i = 0; i < 3; ++i) {
        PrefsStore::Opened opened = PrefsStore::open(path);
        EXPECT_EQ(opened.problem, "");
        EXPECT_EQ(opened.store->get("key number 299 with some padding"), 299);
    }
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefsStoreRecoveryTest, StoreLockedByAnotherProcessIsLeftAloneItsKeysReadAndMemoryIsUsed) {
    writeRealStore();
    const std::string bytes = readBytes(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. The exclusive locking
    // mode shuts out readers too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    PrefsStore::Opened opened = PrefsStore::open(path);  // waits out the busy timeout

    EXPECT_NE(opened.problem, "");
    EXPECT_TRUE(opened.store->inMemory());
    EXPECT_TRUE(opened.worthRetrying);
    EXPECT_EQ(opened.store->get("key number 299 with some padding"), 299) << "read past the lock";
    EXPECT_EQ(opened.store->list().size(), 300u);
    EXPECT_TRUE(asideFiles().empty());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Read only after the holder has closed: under POSIX, closing any descriptor of a file drops
    // the locks this process has on it.
    EXPECT_EQ(readBytes(path), bytes);
}

// storePath is a function because the temp folder exists only once the test body runs, and because
// a case may need to put something in that folder first.
struct UnusableFolder {
    const char* name;
    std::function<std::string(const TempFolder& folder)> storePath;
};

void PrintTo(const UnusableFolder& folder, std::ostream* os) {
    *os << folder.name;
}

class UnusableFolderTest : public ::testing::TestWithParam<UnusableFolder> {};

TEST_P(UnusableFolderTest, FallsBackToMemoryAndSaysSo) {
    TempFolder folder;
    const std::string path = GetParam().storePath(folder);

    PrefsStore::Opened opened = PrefsStore::open(path);

    EXPECT_NE(opened.problem.find("memory"), std::string::npos) << opened.problem;
    PrefsStore& store = *opened.store;
    EXPECT_TRUE(store.inMemory());
    // The store still reports the path it was asked for, although nothing exists there.
    EXPECT_EQ(store.path(), path);
    EXPECT_EQ(store.get("volume"), 0);
    ASSERT_TRUE(store.set("volume", 8)) << store.lastError();
    EXPECT_EQ(store.get("volume"), 8);
    EXPECT_EQ(store.list(), (std::vector<std::pair<std::string, int>>{{"volume", 8}}));
    EXPECT_FALSE(fs::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolderTest,
    ::testing::Values(UnusableFolder{"missing",
                                     [](const TempFolder& folder) { return folder.file("missing/prefs.sqlite"); }},
                      UnusableFolder{"file_in_the_way",
                                     [](const TempFolder& folder) {
                                         // A regular file named "data" sits where a folder is
                                         // needed, so no file can be created beneath it.
                                         writeBytes(folder.file("data"), "not a folder");
                                         return folder.file("data/prefs.sqlite");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Permission bits do not stop root, so this one needs an ordinary user.
TEST(PrefsStoreReadOnlyFolder, FallsBackToMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    // Mode 0555, set next, lets the folder be listed and entered but lets an ordinary user create
    // nothing in it.
    fs::create_directory(folder.file("locked"));
    ::chmod(folder.file("locked").c_str(), 0555);
    PrefsStore::Opened opened = PrefsStore::open(folder.file("locked/prefs.sqlite"));
    ::chmod(folder.file("locked").c_str(), 0755);
    EXPECT_NE(opened.problem, "");
    EXPECT_TRUE(opened.store->inMemory());
}

}  // namespace
}  // namespace tarla::store
