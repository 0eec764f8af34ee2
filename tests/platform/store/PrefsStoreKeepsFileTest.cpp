// A store file that cannot be written for now (full disk, read-only file or file system, a user who
// may not write it, a table re-made by hand) or a path that is no file at all: the file stays where
// and as it is, the keys in it are still read, and nothing is moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileBytes.h"
#include "OddPaths.h"
#include "ScratchDisk.h"
#include "TempDir.h"
#include "platform/store/MoveAside.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

namespace fs = std::filesystem;
using tarla::testing::TempDir;
using Entries = std::vector<std::pair<std::string, int>>;

// The player's progress: levels 2 to 6 open, level 4 selected.
const Entries progress = {{"level2", 1}, {"level3", 1}, {"level4", 1}, {"level4on", 1}, {"level5", 1}, {"level6", 1}};

void writeProgress(const std::string& path) {
    PrefsStore::Opened opened = PrefsStore::open(path);
    ASSERT_EQ(opened.problem, "");
    ASSERT_TRUE(opened.store->setAll(progress)) << opened.store->lastError();
}

std::vector<std::string> movedAside(const std::string& folder) {
    return tarla::testing::entriesStartingWith(folder, "prefs.sqlite.corrupt-");
}

// What a kept store must do: the file's bytes untouched, its keys readable, a problem to log that
// names the file, and open() worth trying again later.
void expectKept(const PrefsStore::Opened& opened, const std::string& path, const std::string& bytesBefore) {
    EXPECT_TRUE(opened.store->inMemory());
    EXPECT_TRUE(opened.worthRetrying);
    EXPECT_NE(opened.problem.find(path), std::string::npos) << opened.problem;
    EXPECT_NE(opened.problem.find("left it as it is"), std::string::npos) << opened.problem;
    EXPECT_EQ(opened.store->list(), progress) << opened.problem;
    EXPECT_TRUE(movedAside(fs::path(path).parent_path().string()).empty());
    EXPECT_EQ(test::readBytes(path), bytesBefore);
}

class KeptStoreTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(KeptStoreTest, FullDiskAtStartKeepsTheFileAndItsLevels) {
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    tarla::testing::ScratchDisk scratch(disk, 512);
    if (!scratch.mounted()) GTEST_SKIP() << "no small disk to fill here: " << scratch.why();
    const std::string path = disk + "/prefs.sqlite";
    writeProgress(path);
    ASSERT_FALSE(fs::exists(path + "-wal")) << "closed cleanly: everything in the main file";
    const std::string bytes = test::readBytes(path);
    ASSERT_TRUE(scratch.fill());

    PrefsStore::Opened opened = PrefsStore::open(path);

    // SQLite cannot make its WAL index there, which is no damage to the file; the player is told
    // why, and no half-made journal files are left beside it.
    expectKept(opened, path, bytes);
    EXPECT_NE(opened.problem.find("the disk is full"), std::string::npos) << opened.problem;
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // Once there is room again, the file takes writes and still has every level.
    scratch.makeRoom();
    int code = 0;
    std::string why;
    auto later = PrefsStore::connect(path, code, why);
    ASSERT_NE(later, nullptr) << why;
    ASSERT_TRUE(later->set("level7", 1)) << later->lastError();
    Entries expected = progress;
    expected.emplace_back("level7", 1);
    EXPECT_EQ(later->list(), expected);
}

TEST_F(KeptStoreTest, ReadOnlyFileSystemKeepsTheFileAndItsLevels) {
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    tarla::testing::ScratchDisk scratch(disk, 1024);
    if (!scratch.mounted()) GTEST_SKIP() << "no disk to turn read-only here: " << scratch.why();
    const std::string path = disk + "/prefs.sqlite";
    writeProgress(path);
    const std::string bytes = test::readBytes(path);
    ASSERT_TRUE(scratch.remountReadOnly());

    expectKept(PrefsStore::open(path), path, bytes);

    ASSERT_TRUE(scratch.remountWritable());
    int code = 0;
    std::string why;
    EXPECT_NE(PrefsStore::connect(path, code, why), nullptr) << why;
}

// Progress committed to the journal only (the game was killed before the journal was folded into
// the file), then the disk turned read-only without the journal's index file: the newest progress
// is read from copies in the temp folder; where even that cannot be done, one line says so and
// the file's own progress is shown.
TEST_F(KeptStoreTest, ReadOnlyDiskWithProgressOnlyInTheJournal) {
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    tarla::testing::ScratchDisk scratch(disk, 1024);
    if (!scratch.mounted()) GTEST_SKIP() << "no disk to turn read-only here: " << scratch.why();
    const std::string path = disk + "/prefs.sqlite";
    writeProgress(path);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('level7', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    fs::remove(path + "-shm");
    ASSERT_TRUE(scratch.remountReadOnly());
    Entries newest = progress;
    newest.emplace_back("level7", 1);

    PrefsStore::Opened opened = PrefsStore::open(path);
    EXPECT_TRUE(opened.store->inMemory());
    EXPECT_EQ(opened.store->list(), newest) << opened.problem;
    EXPECT_EQ(opened.problem.find("newest progress"), std::string::npos) << opened.problem;

    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", disk.c_str(), 1);  // no temp folder to copy into: the disk is read-only
    PrefsStore::Opened older = PrefsStore::open(path);
    if (before) ::setenv("TMPDIR", kept.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_EQ(older.store->list(), progress);
    EXPECT_NE(older.problem.find("the newest progress, in " + path + "-wal, cannot be read here, only what " + path +
                                 " itself holds"),
              std::string::npos)
        << older.problem;
    EXPECT_EQ(older.problem.find('\n'), std::string::npos);
}

// Run by a user who may read the file but not write it, in a folder they may write (so the file
// could be renamed). Root reads and writes everything: the check runs in a child process that
// becomes "nobody" first. The child reports by its exit code.
TEST_F(KeptStoreTest, FileTheUserMayNotWriteIsKeptAndItsLevelsRead) {
    const std::string folder = dir.file("shared");
    fs::create_directory(folder);
    const std::string path = folder + "/prefs.sqlite";
    writeProgress(path);
    const std::string bytes = test::readBytes(path);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    ::chmod(path.c_str(), 0444);

    enum Exit { Fine = 0, CannotDropRoot, NotKept, LevelsLost, NoProblem, Moved };
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(CannotDropRoot);
        PrefsStore::Opened opened = PrefsStore::open(path);
        if (!opened.store->inMemory() || !opened.worthRetrying) ::_exit(NotKept);
        if (opened.store->list() != progress) ::_exit(LevelsLost);
        if (opened.problem.find(path) == std::string::npos) ::_exit(NoProblem);
        if (!movedAside(folder).empty()) ::_exit(Moved);
        ::_exit(Fine);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == CannotDropRoot) GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(WEXITSTATUS(status), Fine);
    EXPECT_EQ(test::readBytes(path), bytes);
    EXPECT_TRUE(movedAside(folder).empty());
}

TEST_F(KeptStoreTest, TableMadeAgainWithoutItsPrimaryKeyIsReadAndWritten) {
    const std::string path = dir.file("prefs.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT, value INTEGER);"
                           "INSERT INTO prefs VALUES ('level2', 1), ('level3', 1), ('level4', 1), ('level4on', 1),"
                           " ('level5', 1), ('level6', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    PrefsStore::Opened opened = PrefsStore::open(path);

    EXPECT_EQ(opened.problem, "");
    EXPECT_FALSE(opened.store->inMemory());
    EXPECT_EQ(opened.store->list(), progress);
    ASSERT_TRUE(opened.store->setAll({{"level4on", 0}, {"level7", 1}})) << opened.store->lastError();
    opened.store.reset();
    Entries expected = progress;
    expected[3].second = 0;
    expected.emplace_back("level7", 1);
    EXPECT_EQ(PrefsStore::open(path).store->list(), expected);
    EXPECT_TRUE(movedAside(dir.path()).empty());
}

class OddPathTest : public ::testing::TestWithParam<tarla::testing::OddPath> {};

TEST_P(OddPathTest, IsLeftExactlyAsItWasAndTheStoreLivesInMemory) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    std::string why;
    if (!GetParam().make(path, why)) GTEST_SKIP() << why;
    const auto before = tarla::testing::snapshotOf(path);

    PrefsStore::Opened opened = PrefsStore::open(path);

    EXPECT_TRUE(opened.store->inMemory());
    EXPECT_FALSE(opened.worthRetrying);
    EXPECT_NE(opened.problem.find("not a store file: left as it is"), std::string::npos) << opened.problem;
    EXPECT_TRUE(opened.store->set("level2", 1));
    EXPECT_EQ(tarla::testing::snapshotOf(path), before);
    EXPECT_TRUE(movedAside(dir.path()).empty());
    int code = 0;
    EXPECT_EQ(PrefsStore::connect(path, code, why), nullptr);
    // Nor is it ever moved aside, even when asked to.
    const MovedAside aside = moveAside(path, 0);
    EXPECT_FALSE(aside.moved);
    EXPECT_NE(aside.error.find("not a regular file"), std::string::npos) << aside.error;
    EXPECT_EQ(tarla::testing::snapshotOf(path), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, OddPathTest, ::testing::ValuesIn(tarla::testing::oddPaths()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarla::store
