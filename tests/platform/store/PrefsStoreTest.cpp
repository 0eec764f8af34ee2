/*
 * Pins down the ordinary contract of PrefsStore: keys are compared byte for byte, values keep the
 * full int range, absent keys read 0, and writes show up in other stores open on the same file.
 * Tests typically write through one store, close it by leaving a scope, and read through a second
 * one, so that the answers come from the file. The last group edits the table with plain SQL to
 * see how get() and list() treat values the store did not write.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <map>
#include <string>

#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

using TempFolder = tarla::testing::TempDir;
using Entries = std::vector<std::pair<std::string, int>>;

class PrefsStoreTest : public ::testing::Test {
protected:
    // Opens the store and expects a clean, file-backed result. It uses EXPECT because the fatal
    // ASSERT macros work only in functions returning void.
    std::unique_ptr<PrefsStore> openStore() {
        PrefsStore::Opened opened = PrefsStore::open(path);
        EXPECT_EQ(opened.problem, "");
        EXPECT_FALSE(opened.store->inMemory());
        return std::move(opened.store);
    }

    TempFolder folder;
    std::string path = folder.file("prefs.sqlite");
};

// Keys that would break a store that builds SQL from them, trims, folds case, or stops at a NUL.
std::vector<std::string> awkwardKeys() {
    // The key with a NUL needs its explicit length of 10 (3 + 1 + 6), or the string would end at
    // "nul". The last key is 102403 bytes long.
    return {
        "volume",
        "Volume",
        "with space",
        " volume ",
        "quote\"d",
        "it's",
        "semi;colon",
        "'; DROP TABLE prefs; --",
        "\"); DELETE FROM prefs; --",
        "%s%n%x",
        "tab\tnew\nline",
        "ünïcödé 雪 🚗",
        "",
        std::string("nul\0inside", 10),
        std::string(100 * 1024, 'k') + "end",
    };
}

TEST_F(PrefsStoreTest, AwkwardKeysRoundTripAndStayApart) {
    const std::vector<std::string> keys = awkwardKeys();
    // std::string compares as unsigned bytes, so the map's own order doubles as the order expected
    // from list().
    std::map<std::string, int> expected;
    {
        auto store = openStore();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Gives -7 for the first key, 993 for the second and 13993 for the last: all different
            // and none 0, so a lost key, which reads 0, cannot pass for a stored one.
            const int value = static_cast<int>(i) * 1000 - 7;
            ASSERT_TRUE(store->set(keys[i], value)) << store->lastError();
            expected[keys[i]] = value;
        }
        // The message is cut to 40 bytes to keep the huge key out of the log.
        for (const auto& [key, value] : expected) EXPECT_EQ(store->get(key), value) << key.substr(0, 40);
    }
    auto reopened = openStore();
    for (const auto& [key, value] : expected) EXPECT_EQ(reopened->get(key), value) << key.substr(0, 40);
    // Prefixes and near misses of stored keys are other keys.
    EXPECT_EQ(reopened->get("nul"), 0);
    EXPECT_EQ(reopened->get("VOLUME"), 0);
    EXPECT_EQ(reopened->get("volume "), 0);
    // Sorted by key bytes, nothing lost or dropped.
    EXPECT_EQ(reopened->list(), Entries(expected.begin(), expected.end()));
}

TEST_F(PrefsStoreTest, EmptyKeyIsAnOrdinaryKeyHoweverItIsSpelled) {
    auto store = openStore();
    // A default string_view has a null data pointer, while "" has a valid one. Given a null
    // pointer, sqlite3_bind_text() binds SQL NULL, which equals no key, yet both spellings must
    // reach the same row.
    ASSERT_TRUE(store->set(std::string_view(), 5));
    EXPECT_EQ(store->get(""), 5);
    EXPECT_EQ(store->get(std::string_view()), 5);
    EXPECT_EQ(store->list(), (Entries{{"", 5}}));
}

TEST_F(PrefsStoreTest, AbsentKeysReadZero) {
    auto store = openStore();
    EXPECT_EQ(store->get("never set"), 0);
    ASSERT_TRUE(store->set("something else", 9));
    EXPECT_EQ(store->get("never set"), 0);
    // Reading an absent key is not an error and leaves no error text.
    EXPECT_EQ(store->lastError(), "");
}

TEST_F(PrefsStoreTest, ValuesKeepEveryInt32AndTheLastWriteWins) {
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    {
        auto store = openStore();
        for (const int value : values) {
            ASSERT_TRUE(store->set("v", value));
            EXPECT_EQ(store->get("v"), value);
            // Each value also gets a key of its own, such as "v-1", because "v" keeps only the
            // last write. That makes 7 + 1 = 8 keys for the count at the end.
            ASSERT_TRUE(store->set("v" + std::to_string(value), value));
        }
    }
    auto reopened = openStore();
    EXPECT_EQ(reopened->get("v"), INT_MAX);
    for (const int value : values) EXPECT_EQ(reopened->get("v" + std::to_string(value)), value);
    // A stored 0 is still a key.
    EXPECT_EQ(reopened->list().size(), std::size(values) + 1);
}

TEST_F(PrefsStoreTest, SeesWritesOfAnotherStoreOnTheSameFile) {
    // The `tarla prefs set` command writing while the game has the store open.
    auto game = openStore();
    // Reading before the other store writes matters: a get() that remembered this 0 would fail the
    // next check.
    EXPECT_EQ(game->get("volume"), 0);
    auto command = openStore();
    ASSERT_TRUE(command->set("volume", 3));
    EXPECT_EQ(game->get("volume"), 3);
    ASSERT_TRUE(game->set("volume", 4));
    EXPECT_EQ(command->get("volume"), 4);
}

// Values typed into the file by hand (sqlite3 shell), as SQL literals.
struct HandEdit {
    // Pasted into the UPDATE as it stands, so text values carry their own SQL quotes.
    const char* literal;
    int reads;
};

void PrintTo(const HandEdit& edit, std::ostream* os) {
    *os << edit.literal;
}

class HandEditedValueTest : public PrefsStoreTest, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(HandEditedValueTest, ReadsAsTheGameWouldTakeIt) {
    // The temporary store closes at the end of this statement, before the raw connection opens the
    // file.
    openStore()->set("speed", 1);  // creates the file and its table
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("UPDATE prefs SET value = ") + GetParam().literal + " WHERE key = 'speed'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    auto store = openStore();
    EXPECT_EQ(store->get("speed"), GetParam().reads);
    // list() has to convert odd values just as get() does, and must still show the key when its
    // value reads 0.
    EXPECT_EQ(store->list(), (Entries{{"speed", GetParam().reads}}));
}

INSTANTIATE_TEST_SUITE_P(Values, HandEditedValueTest,
                         ::testing::Values(HandEdit{"1.5", 0}, HandEdit{"'fast'", 0}, HandEdit{"X'0102'", 0},
                                           HandEdit{"2147483648", 0}, HandEdit{"-2147483649", 0},
                                           HandEdit{"9223372036854775807", 0}, HandEdit{"1e300", 0},
                                           HandEdit{"''", 0}, HandEdit{"'42'", 42}, HandEdit{"7.0", 7},
                                           HandEdit{"-2147483648", INT_MIN}, HandEdit{"2147483647", INT_MAX}));

}  // namespace
}  // namespace tarla::store
