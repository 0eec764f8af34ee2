/*
 * Runs runPrefsCommand() in process, with string streams in place of the terminal, against a store
 * file in a temporary folder. A test prepares the file, runs one or more commands, and compares
 * the exit code, the output and the error text; many then reopen the store to see what was really
 * saved. The exit codes follow one scheme: 0 for success, 1 when the store cannot be used, 2 for
 * wrong arguments. The store is reopened by path between steps, so what is checked has been
 * through the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "FileBytes.h"
#include "ScratchDisk.h"
#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// Kept in key order, because the result of list() is compared with it directly. The quotes and
// newline in the first key show that printed keys are escaped while stored ones are not.
const Entries kSeed = {{"odd \"key\"\n", -3}, {"volume", 7}};

struct CommandCase {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string errHas;  // empty: err stays empty
    Entries storeAfter;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << "prefs";
    // Brackets around each argument make an empty one or one with spaces visible in the test
    // output.
    for (const auto& arg : c.args) *os << " [" << arg << "]";
}

class PrefsCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    tarla::testing::TempDir folder;
    std::string path = folder.file("prefs.sqlite");
};

TEST_P(PrefsCommandTest, ExitCodeOutputAndStore) {
    {
        // The store is closed at the end of this block, before the command opens the same file.
        auto store = PrefsStore::open(path).store;
        for (const auto& [key, value] : kSeed) ASSERT_TRUE(store->set(key, value));
    }
    std::ostringstream out;
    std::ostringstream err;

    const int exitCode = runPrefsCommand(GetParam().args, path, out, err);

    EXPECT_EQ(exitCode, GetParam().exitCode);
    EXPECT_EQ(out.str(), GetParam().out);
    if (GetParam().errHas.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(GetParam().errHas), std::string::npos) << err.str();
    }
    // Reopened from disk, so a refused command is shown to have left the saved values alone, and
    // not just to have printed an error.
    EXPECT_EQ(PrefsStore::open(path).store->list(), GetParam().storeAfter);
}

const char* const kUsage = "usage: tarla prefs";
const char* const kBadValue = "VALUE must be a whole number";

// The accepted numbers reach both ends of int32, and one step beyond either end is refused. "-0"
// is accepted and printed as 0. An empty key is valid, and the key with SQL in it is stored as
// plain text, with the other rows still there. Keys are case-sensitive: "Volume" is not set
// although "volume" is 7. Commands are too, so "LIST" is wrong usage.
INSTANTIATE_TEST_SUITE_P(
    Commands, PrefsCommandTest,
    ::testing::Values(
        CommandCase{{"list"}, 0, "\"odd \\\"key\\\"\\n\"=-3\n\"volume\"=7\n", "", kSeed},
        CommandCase{{"get", "volume"}, 0, "7\n", "", kSeed},
        CommandCase{{"get", "odd \"key\"\n"}, 0, "-3\n", "", kSeed},
        CommandCase{{"get", "Volume"}, 0, "not set\n", "", kSeed},
        CommandCase{{"set", "volume", "-2147483648"}, 0, "\"volume\"=-2147483648\n", "",
                    {{"odd \"key\"\n", -3}, {"volume", -2147483648}}},
        CommandCase{{"set", "'; DROP TABLE prefs; --", "2147483647"}, 0,
                    "\"'; DROP TABLE prefs; --\"=2147483647\n", "",
                    {{"'; DROP TABLE prefs; --", 2147483647}, {"odd \"key\"\n", -3}, {"volume", 7}}},
        CommandCase{{"set", "", "-0"}, 0, "\"\"=0\n", "", {{"", 0}, {"odd \"key\"\n", -3}, {"volume", 7}}},
        // VALUE must be plain decimal within int32; the store stays as it was.
        CommandCase{{"set", "volume", "1.5"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "12abc"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", ""}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "2147483648"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "-2147483649"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", " 5"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "5\n"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "+5"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "0x10"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "1e3"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "-"}, 2, "", kBadValue, kSeed},
        CommandCase{{"set", "volume", "--5"}, 2, "", kBadValue, kSeed},
        // Wrong usage.
        CommandCase{{}, 2, "", kUsage, kSeed},
        CommandCase{{"list", "volume"}, 2, "", kUsage, kSeed},
        CommandCase{{"get"}, 2, "", kUsage, kSeed},
        CommandCase{{"get", "a", "b"}, 2, "", kUsage, kSeed},
        CommandCase{{"set", "volume"}, 2, "", kUsage, kSeed},
        CommandCase{{"set", "volume", "1", "2"}, 2, "", kUsage, kSeed},
        CommandCase{{"LIST"}, 2, "", kUsage, kSeed},
        CommandCase{{"delete", "volume"}, 2, "", kUsage, kSeed},
        CommandCase{{"list", "--force"}, 2, "", kUsage, kSeed},
        CommandCase{{"--help", "list"}, 2, "", kUsage, kSeed}));

TEST(PrefsCommand, HelpSaysWhatEachDoesAndOpensNothing) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runPrefsCommand({"--help"}, path, out, err), 0);
    // rfind with position 0 can match only at the start, so this asks whether the help begins with
    // that line.
    EXPECT_EQ(out.str().rfind("usage: tarla prefs list\n", 0), 0u) << out.str();
    for (const char* part : {"\"(empty)\"", "\"not set\"", "--force", "docs/progress.md"})
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrefsCommand, WrongUsageLeavesNoFileBehind) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    std::ostringstream out;
    std::ostringstream err;
    // A bad value and an unknown command are both turned down before the store is opened; opening
    // it would have made the file.
    EXPECT_EQ(runPrefsCommand({"set", "volume", "loud"}, path, out, err), 2);
    EXPECT_EQ(runPrefsCommand({"remove"}, path, out, err), 2);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrefsCommand, DamagedStoreIsReportedAndReplaced) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    test::writeBytes(path, test::garbage(2000, 5));
    std::ostringstream out;
    std::ostringstream err;
    // Damage does not fail the command: the bad file is moved aside, a new store takes its place
    // and the value is saved there. The user learns of it from the error stream.
    EXPECT_EQ(runPrefsCommand({"set", "volume", "4"}, path, out, err), 0);
    EXPECT_NE(err.str().find("moved it to " + path + ".corrupt-"), std::string::npos) << err.str();
    EXPECT_EQ(PrefsStore::open(path).store->get("volume"), 4);
}

TEST(PrefsCommand, FailsWhenNothingCanBeKept) {
    tarla::testing::TempDir folder;
    // The parent folder does not exist, so no store can be made at this path.
    const std::string path = folder.file("missing/prefs.sqlite");
    std::ostringstream out;
    std::ostringstream err;
    // The arguments are fine here, hence 1 and not the 2 of wrong usage.
    EXPECT_EQ(runPrefsCommand({"set", "volume", "4"}, path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
}

// A store on a disk that has turned read-only: list and get show what is in it and succeed, saying
// that changes cannot be saved; set fails and changes nothing.
TEST(PrefsCommand, ReadOnlyStoreIsListedAndReadButNotChanged) {
    tarla::testing::TempDir folder;
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    // Declared after folder, so it is destroyed first, while the folder it was given still exists.
    tarla::testing::ScratchDisk scratch(disk, 1024);
    if (!scratch.mounted()) GTEST_SKIP() << "no disk to turn read-only here: " << scratch.why();
    const std::string path = disk + "/prefs.sqlite";
    // The store is a temporary that closes at the end of the statement, so it is no longer open
    // when the disk turns read-only.
    ASSERT_TRUE(PrefsStore::open(path).store->setAll(kSeed));
    ASSERT_TRUE(scratch.remountReadOnly());

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string errHas;
    };
    // Goes to the error stream, so the output of list and get stays the same as for a writable
    // store.
    const std::string note = "changes cannot be saved to " + path + " now; showing what could be read from it";
    const std::vector<Case> cases = {
        {{"list"}, 0, "\"odd \\\"key\\\"\\n\"=-3\n\"volume\"=7\n", note},
        {{"get", "volume"}, 0, "7\n", note},
        {{"set", "volume", "9"}, 1, "", "cannot be used (the file is read-only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runPrefsCommand(c.args, path, out, err), c.exitCode) << err.str();
        EXPECT_EQ(out.str(), c.out);
        EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
    }
    // Made writable again before the last check, so the store opens in the normal way and shows
    // that the refused set left the seed values in the file.
    ASSERT_TRUE(scratch.remountWritable());
    EXPECT_EQ(PrefsStore::open(path).store->list(), kSeed);
}

// With the game's keys known, a key it does not know is refused for set unless forced, and
// only noted for get.
TEST(PrefsCommand, UnknownKeysAreRefusedUnlessForced) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    // Stands for the game's list of keys. The other tests leave this argument out, and there keys
    // like "volume" are accepted without --force.
    const auto isGameKey = [](std::string_view key) { return key == "level2" || key == "level2on"; };
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string errHas;
    };
    // The cases share one store and run in order: the forced set saves foo as 3, and the get after
    // it reads that 3 back.
    const std::vector<Case> cases = {
        {{"set", "foo", "3"}, 2, "", "\"foo\" is not one of the game's keys (docs/progress.md lists them); give --force"},
        {{"set", "level2", "1"}, 0, "\"level2\"=1\n", ""},
        {{"set", "--force", "foo", "3"}, 0, "\"foo\"=3\n", ""},
        {{"get", "foo"}, 0, "3\n", "\"foo\" is not one of the game's keys"},
        {{"get", "level2on"}, 0, "not set\n", ""},
    };
    for (const Case& c : cases) {
        // Uses the second argument as well, so a case added here needs at least two.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runPrefsCommand(c.args, path, out, err, isGameKey), c.exitCode) << err.str();
        EXPECT_EQ(out.str(), c.out);
        if (c.errHas.empty()) EXPECT_EQ(err.str(), "");
        else EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
    }
    // The refused first case left nothing behind; foo is here because of the forced one.
    EXPECT_EQ(PrefsStore::open(path).store->list(), (Entries{{"foo", 3}, {"level2", 1}}));
}

// Reading a store that is not there shows that nothing is saved and makes no file; an empty store
// says it is empty.
TEST(PrefsCommand, ReadsOfAMissingOrEmptyStoreSaySoAndCreateNothing) {
    tarla::testing::TempDir folder;
    const std::string path = folder.file("prefs.sqlite");
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Reading a missing store is a success: the output is what an empty store would give, and the
    // error stream says that there is no store yet.
    for (const Case& c : {Case{{"list"}, "(empty)\n"}, Case{{"get", "level2"}, "not set\n"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runPrefsCommand(c.args, path, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), c.out);
        EXPECT_NE(err.str().find("no store at " + path + " yet: nothing has been saved"), std::string::npos) << err.str();
        // Checked inside the loop, so the second case also starts without a file.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    PrefsStore::open(path);  // made, with no keys
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runPrefsCommand({"list"}, path, out, err), 0);
    EXPECT_EQ(out.str(), "(empty)\n");
    // With the file in place the output is the same "(empty)", but the remark about a missing
    // store is gone.
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace tarla::store
