/*
 * Runs moveAside() on files in a fresh temporary folder with a fixed time, so the new name can be
 * compared exactly. Each test lays out the files first, some of them already holding the wanted
 * name, then checks the reported name, the bytes at the new place and what is left at the old one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "TempDir.h"
#include "platform/store/MoveAside.h"

namespace tarla::store {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

class MoveAsideTest : public ::testing::Test {
protected:
    tarla::testing::TempDir folder;
    // Members are initialised in order, so folder must stay above path, and path above stamped.
    std::string path = folder.file("prefs.sqlite");
    // 2024-03-01 12:34:56 UTC
    static constexpr std::time_t kNow = 1709296496;
    std::string stamped = path + ".corrupt-20240301T123456Z";
};

TEST_F(MoveAsideTest, RenamesToTheUtcTimeKeepingTheBytes) {
    writeBytes(path, "broken");
    const MovedAside moved = moveAside(path, kNow);
    ASSERT_TRUE(moved.moved) << moved.error;
    EXPECT_EQ(moved.to, stamped);
    EXPECT_EQ(readBytes(stamped), "broken");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(MoveAsideTest, TakenNamesAreNeverOverwritten) {
    writeBytes(stamped, "first");
    // With the plain stamped name and "-2" both taken, the next free name is "-3".
    writeBytes(stamped + "-2", "second");
    writeBytes(path, "third");
    const MovedAside moved = moveAside(path, kNow);
    ASSERT_TRUE(moved.moved) << moved.error;
    EXPECT_EQ(moved.to, stamped + "-3");
    EXPECT_EQ(readBytes(stamped), "first");
    EXPECT_EQ(readBytes(stamped + "-2"), "second");
    EXPECT_EQ(readBytes(stamped + "-3"), "third");
}

TEST_F(MoveAsideTest, CompanionFilesMoveAlongSoNoStaleWalIsLeftBehind) {
    writeBytes(path, "main");
    writeBytes(path + "-wal", "log");
    writeBytes(path + "-shm", "index");
    // A name whose companion is taken is skipped whole, so the set stays together.
    writeBytes(stamped + "-wal", "someone else's log");

    const MovedAside moved = moveAside(path, kNow);

    ASSERT_TRUE(moved.moved) << moved.error;
    EXPECT_EQ(moved.to, stamped + "-2");
    EXPECT_EQ(readBytes(moved.to), "main");
    EXPECT_EQ(readBytes(moved.to + "-wal"), "log");
    // The companion suffix follows the whole new name, giving "...Z-2-shm". SQLite looks for these
    // files by adding the suffix to the database's name.
    EXPECT_EQ(readBytes(moved.to + "-shm"), "index");
    EXPECT_EQ(readBytes(stamped + "-wal"), "someone else's log");
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
}

TEST_F(MoveAsideTest, MissingFileIsReported) {
    // Nothing was written to path, so there is no file to rename, and the error has to name it.
    const MovedAside moved = moveAside(path, kNow);
    EXPECT_FALSE(moved.moved);
    EXPECT_NE(moved.error.find(path), std::string::npos) << moved.error;
}

}  // namespace
}  // namespace tarla::store
