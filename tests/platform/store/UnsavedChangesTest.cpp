// The side file that keeps the changes a game could not commit before it ended: any key bytes come
// back as they were, and a file that is not whole is refused with its line and left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/UnsavedChanges.h"

namespace tarla::store {
namespace {

namespace fs = std::filesystem;
using Entries = UnsavedChanges::Entries;

// The fixture only names a store path inside its own temp folder, so a test starts with no store
// and no side file and makes the ones it needs.
class UnsavedChangesTest : public ::testing::Test {
protected:
    // Goes round write() so that a test can put down text write() would not produce. Binary mode
    // keeps each "\n" one byte on every platform, and the temporary stream is closed at the end of
    // the statement, before anything reads the file.
    void writeText(const std::string& text) const {
        std::ofstream(UnsavedChanges::fileFor(path), std::ios::binary) << text;
    }
    // Must stay declared above path, whose initialiser calls dir.file().
    tarla::testing::TempDir dir;
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(UnsavedChangesTest, AnyKeyBytesAndValuesComeBackAsWritten) {
    // The key with a nul gives its length, 9, because a string made from the bare literal would
    // stop after "nul". The two large values are the ends of the 32-bit range.
    const Entries entries = {{"level2", 1},
                             {"", -7},
                             {std::string("nul\0in it", 9), 2147483647},
                             {"quote \" and\nnewline", -2147483648},
                             {"\xff\xfe not utf-8", 0},
                             {"İlerleme", 1}};
    std::string error;
    ASSERT_TRUE(UnsavedChanges::write(path, entries, error)) << error;
    // A finished write may leave no ".tmp" file beside the side file.
    EXPECT_FALSE(fs::exists(UnsavedChanges::fileFor(path) + ".tmp"));
    const UnsavedChanges::Read read = UnsavedChanges::read(path);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.entries, entries);

    // Removing twice shows that success means "there is no such file now", not "a file was
    // deleted".
    ASSERT_TRUE(UnsavedChanges::remove(path, error)) << error;
    EXPECT_FALSE(UnsavedChanges::read(path).found);
    EXPECT_TRUE(UnsavedChanges::remove(path, error)) << "no file is fine";
}

TEST_F(UnsavedChangesTest, AFileThatIsNotWholeIsRefusedWithItsLineAndLeft) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const std::string header = "tarla unsaved preferences 1\n";
    const std::vector<Case> cases = {
        {"empty", "", ":1: not a file of unsaved preferences"},
        {"another header", "tarla unsaved preferences 2\nend 0\n", ":1: not a file of unsaved preferences"},
        {"cut short", header + "1 6c6576656c32\n", ":2: cut short: no end line"},
        {"count off", header + "1 6c6576656c32\nend 2\n", ":3: the end line counts 2 changes, the file has 1"},
        {"odd hex", header + "1 6c6\nend 1\n", ":2: the key is not lower-case hex bytes"},
        {"not hex", header + "1 zz\nend 1\n", ":2: the key is not lower-case hex bytes"},
        {"value too big", header + "2147483648 6c\nend 1\n", ":2: the value is not a 32-bit whole number"},
        {"no key", header + "1\nend 1\n", ":2: expected \"<value> <key in hex>\""},
        {"after the end", header + "end 0\n1 6c\n", ":3: more after the end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream truncates the file, so nothing of the case before is left in it.
        writeText(c.text);
        const UnsavedChanges::Read read = UnsavedChanges::read(path);
        EXPECT_TRUE(read.found);
        EXPECT_TRUE(read.entries.empty());
        EXPECT_EQ(read.problem, UnsavedChanges::fileFor(path) + c.problem + "; left it as it is");

        // The store opens with what it has and says why the kept changes were not taken.
        PrefsStore::Opened opened = PrefsStore::open(path);
        // Looks for the text inside the message, so open() may put more words around it.
        EXPECT_NE(opened.problem.find(read.problem), std::string::npos) << opened.problem;
        EXPECT_TRUE(opened.unsaved.empty());
        EXPECT_TRUE(fs::exists(UnsavedChanges::fileFor(path)));
    }
}

TEST_F(UnsavedChangesTest, OpenWritesTheKeptChangesIntoTheStoreBeforeAnyRead) {
    {
        // The inner block lets go of this store before the side file is written and the path is
        // opened again.
        PrefsStore::Opened first = PrefsStore::open(path);
        ASSERT_TRUE(first.store->setAll({{"level2", 1}, {"level4on", 1}}));
    }
    std::string error;
    // "level4on" is in the store as 1 and kept here as 0. The kept value has to win, while
    // "level2", which is only in the store, has to stay.
    ASSERT_TRUE(UnsavedChanges::write(path, {{"level3", 1}, {"level4on", 0}, {"level5on", 1}}, error)) << error;

    PrefsStore::Opened opened = PrefsStore::open(path);
    EXPECT_EQ(opened.problem, "");
    // The 3 counts the kept changes, not the 4 values the store then holds.
    EXPECT_EQ(opened.note, "prefs store: saved the 3 changes the last run kept in " + UnsavedChanges::fileFor(path) +
                               " to " + path);
    EXPECT_TRUE(opened.unsaved.empty());
    EXPECT_EQ(opened.store->list(), (Entries{{"level2", 1}, {"level3", 1}, {"level4on", 0}, {"level5on", 1}}));
    EXPECT_FALSE(fs::exists(UnsavedChanges::fileFor(path)));
    // Lets go of the open store first, so that the value below comes from a new open of the same
    // path.
    opened.store.reset();
    EXPECT_EQ(PrefsStore::open(path).store->get("level3"), 1) << "in the file, not only in memory";
}

}  // namespace
}  // namespace tarla::store
