// The whole game headless and without rendering: every scene loads and runs, the 25 level play
// scripts unlock the levels one after another, the content switch and the vehicle buttons.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "RunTarla.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;
using testing::runTarla;

// Each test gets a fresh fixture and so its own folder and preferences store; runs within one test
// share both.
class AllLevelsTest : public ::testing::Test {
protected:
    // The common options go in front of the caller's, and every run uses the same store, so
    // unlocks carry over from run to run.
    testing::Finished run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--no-render", "--prefs", dir_.file("prefs.db")});
        return runTarla(args);
    }
    json dump() const { return json::parse(testing::readFile(dir_.file("dump.json"))); }
    // Returns the texts rather than a count, so a failed comparison with the empty list prints the
    // errors themselves.
    static std::vector<std::string> errorLines(const json& d) {
        std::vector<std::string> out;
        for (const auto& l : d["log"])
            if (l["level"] == "error") out.push_back(l["text"]);
        return out;
    }
    // A missing path fails the test but still returns an empty object, so the caller can go on to
    // its own comparison.
    static json object(const json& d, const std::string& path) {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        return json::object();
    }
    testing::TempDir dir_;
};

TEST_F(AllLevelsTest, EverySceneLoadsAndRunsWithoutAnError) {
    json build = json::parse(testing::readFile(std::string(TARLA_SOURCE_DIR) + "/assets/scenes/build.json"));
    // Guards against a shortened list, with which the loop below would pass after checking little.
    ASSERT_GE(build["scenes"].size(), 30u);
    for (const auto& name : build["scenes"]) {
        SCOPED_TRACE(name.get<std::string>());
        const testing::Finished r = run({"--scene", name, "--frames", "60", "--dump", dir_.file("dump.json")});
        ASSERT_FALSE(r.crashed()) << r.describe();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
        const json d = dump();
        // The runs overwrite one dump file, so this also shows that the dump belongs to this
        // scene.
        EXPECT_EQ(d["scene"], name);
        EXPECT_EQ(errorLines(d), std::vector<std::string>{});
    }
}

// The order matters: level n can be played only because the run before it set its flag in the
// shared store. The ASSERTs therefore end the loop at the first failed run.
TEST_F(AllLevelsTest, ThePlayScriptsUnlockTheLevelsInTurn) {
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE("level" + std::to_string(n));
        const std::string script = std::string(TARLA_SOURCE_DIR) + "/assets/play/level" + std::to_string(n) + ".jsonl";
        const testing::Finished r = run({"--play", script, "--dump", dir_.file("dump.json")});
        ASSERT_FALSE(r.crashed()) << r.describe();
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        const json d = dump();
        EXPECT_EQ(d["scene"], "menu");
        // A flag that was never written reads as 0. After level 3, level4 must be 1 and level5
        // still 0; after level 25, level26 is expected to be set too.
        EXPECT_EQ(d["prefs"].value("level" + std::to_string(n + 1), 0), 1);
        EXPECT_EQ(errorLines(d), std::vector<std::string>{});
        if (n < 25) {
            EXPECT_EQ(d["prefs"].value("level" + std::to_string(n + 2), 0), 0);
        }
    }
}

TEST_F(AllLevelsTest, TheSharedFarmShowsOnlyTheSelectedLevelsGroup) {
    // Level 3 is locked on a new store, so levels 1 and 2 are played through first.
    for (const char* level : {"level1", "level2"}) {
        const testing::Finished played = run({"--play", std::string(TARLA_SOURCE_DIR) + "/assets/play/" + level + ".jsonl"});
        ASSERT_EQ(played.exitCode, 0) << level << ": " << played.describe();
    }
    const testing::Finished r =
        run({"--play", dir_.write("open3.jsonl", "{\"press\": \"LevelButton3\"}\n{\"wait_scene\": \"level3\"}\n{\"wait\": 3}\n"),
             "--dump", dir_.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = dump();
    ASSERT_EQ(d["scene"], "level3");
    // Exactly one of the ten groups may be active: Level3Objects.
    for (int g = 1; g <= 10; ++g)
        EXPECT_EQ(object(d, "FarmWorld/Level" + std::to_string(g) + "Objects")["active"], g == 3) << g;
}

TEST_F(AllLevelsTest, AVehicleButtonOpensItsSceneWithOnlyItsFlag) {
    const testing::Finished r = run({"--play",
                                     dir_.write("bmw.jsonl", "{\"press\": \"VehicleButton_bmw\"}\n{\"wait_scene\": \"bmw\"}\n{\"wait\": 3}\n"),
                                     "--dump", dir_.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = dump();
    EXPECT_EQ(d["scene"], "bmw");
    // Counts the keys that end in "on" and hold 1: levelbmwon counts, level4 does not. Together
    // with the last check, a total of 1 proves that no other such flag is set.
    int set = 0;
    for (auto& [key, value] : d["prefs"].items())
        if (key.size() > 2 && key.substr(key.size() - 2) == "on" && value == 1) ++set;
    EXPECT_EQ(set, 1);
    EXPECT_EQ(d["prefs"].value("levelbmwon", 0), 1);
}
}  // namespace
}  // namespace tarla
