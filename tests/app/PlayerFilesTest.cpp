// The game given a folder, a device or a named pipe as its settings file and its progress store:
// it runs, says so once each, and leaves them exactly as they were, even when the player changes a
// setting and selects a level. All of them are made in the test's own temp folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "OddPaths.h"
#include "RunTarla.h"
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
}  // namespace
}  // namespace tarla
