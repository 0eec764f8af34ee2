// The game given a folder, a device or a named pipe as its settings file and its progress store:
// it runs, says so once each, and leaves them exactly as they were, even when the player changes a
// setting and selects a level. All of them are made in the test's own temp folder. And a store on
// a disk that cannot take writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <filesystem>
#include "OddPaths.h"
#include "RunTarla.h"
#include "ScratchDisk.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;
using testing::runTarla;

class PlayerFilesTest : public ::testing::TestWithParam<testing::OddPath> {};

TEST_P(PlayerFilesTest, ANonFileAsSettingsOrPrefsIsLeftExactlyAsItWas) {
    testing::TempDir dir;
    const std::string settings = dir.file("settings"), prefs = dir.file("prefs");
    std::string why;
    if (!GetParam().make(settings, why) || !GetParam().make(prefs, why)) GTEST_SKIP() << why;
    const testing::EntrySnapshot settingsBefore = testing::snapshotOf(settings), prefsBefore = testing::snapshotOf(prefs);
    const std::string script = dir.write("play.jsonl",
                                         "{\"press\": \"LevelButton9\"}\n{\"wait\": 1}\n{\"press\": \"SettingsButton\"}\n"
                                         "{\"wait\": 1}\n{\"press\": \"MuteButton\"}\n{\"wait\": 1}\n");

    const testing::Finished r = runTarla({"--headless", "--no-render", "--settings", settings, "--prefs", prefs, "--play",
                                          script, "--dump", dir.file("dump.json")});

    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("settings: " + settings + " is "), std::string::npos) << r.describe();
    EXPECT_NE(r.err.find("prefs store " + prefs + " is "), std::string::npos) << r.describe();
    EXPECT_EQ(testing::snapshotOf(settings), settingsBefore);
    EXPECT_EQ(testing::snapshotOf(prefs), prefsBefore);
    // Nothing beside them either: no settings.bad or settings.new, no prefs.corrupt-... or prefs-wal.
    for (const std::string name : {"settings", "prefs"}) {
        std::vector<std::string> beside = testing::entriesStartingWith(dir.path(), name);
        std::erase_if(beside, [&](const std::string& entry) { return entry == name || entry == name + ".target"; });
        EXPECT_EQ(beside, std::vector<std::string>{}) << name;
    }
    // The run went on with the changes in memory.
    const json d = json::parse(testing::readFile(dir.file("dump.json")));
    EXPECT_EQ(d["prefs"].value("level9on", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, PlayerFilesTest, ::testing::ValuesIn(testing::oddPaths()),
                         [](const auto& info) { return std::string(info.param.name); });

struct DiskTrouble {
    const char* name;
    bool (*apply)(testing::ScratchDisk& disk);
};
void PrintTo(const DiskTrouble& t, std::ostream* os) { *os << t.name; }

class StoreDiskTest : public ::testing::TestWithParam<DiskTrouble> {};

// The player's store on a disk that has filled up or turned read-only: the game starts with the
// levels of the store open, and leaves the file as it was. The disk is a small tmpfs the game
// process sees too (it inherits the test's own mount namespace).
TEST_P(StoreDiskTest, TheLevelsOfAStoreThatCannotBeWrittenStayOpen) {
    testing::TempDir dir;
    const std::string disk = dir.file("disk");
    std::filesystem::create_directory(disk);
    testing::ScratchDisk scratch(disk, 512);
    if (!scratch.mounted()) GTEST_SKIP() << "no small disk here: " << scratch.why();
    const std::string prefs = disk + "/prefs.sqlite";
    const testing::Finished seeded = runTarla({"prefs", "set", "level3", "1", "--prefs", prefs});
    ASSERT_EQ(seeded.exitCode, 0) << seeded.describe();
    const std::string bytes = testing::readFile(prefs);
    ASSERT_TRUE(GetParam().apply(scratch));

    const testing::Finished r =
        runTarla({"--headless", "--no-render", "--prefs", prefs, "--play",
                  dir.write("play.jsonl", "{\"wait\": 1}\n{\"press\": \"LevelButton9\"}\n{\"wait\": 1}\n"), "--dump",
                  dir.file("dump.json")});

    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("left it as it is, 1 key read from it"), std::string::npos) << r.describe();
    const json d = json::parse(testing::readFile(dir.file("dump.json")));
    std::string sprite = "no LevelButton3";
    for (const auto& o : d["objects"])
        if (o["path"] == "Canvas/LevelGrid/LevelButton3") sprite = o.value("sprite", "");
    EXPECT_EQ(sprite, "level_button") << "level 3 still open";
    EXPECT_EQ(d["prefs"].value("level3", 0), 1);
    EXPECT_EQ(d["prefs"].value("level9on", 0), 1) << "the press is kept in memory";
    EXPECT_EQ(testing::readFile(prefs), bytes);
    EXPECT_EQ(testing::entriesStartingWith(disk, "prefs.sqlite.corrupt-"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Troubles, StoreDiskTest,
                         ::testing::Values(DiskTrouble{"full", [](testing::ScratchDisk& d) { return d.fill(); }},
                                           DiskTrouble{"read_only",
                                                       [](testing::ScratchDisk& d) { return d.remountReadOnly(); }}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace tarla
