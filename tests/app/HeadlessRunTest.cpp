// Headless runs of the game with a play script and a dump, on a preferences store in a temp
// folder: the menu end to end, and the exit codes of a run.
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <csignal>
#include <thread>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "RunTarla.h"
#include "StoreLock.h"
#include "TempDir.h"
#include "TestData.h"

namespace tarla {
namespace {
using nlohmann::json;
using testing::runTarla;

class HeadlessRunTest : public ::testing::Test {
protected:
    testing::Finished play(const std::string& script, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--prefs", prefs(), "--play", dir_.write("play.jsonl", script),
                                      "--dump", dump()};
        args.insert(args.end(), more.begin(), more.end());
        return runTarla(args);
    }
    std::string prefs() const { return dir_.file("prefs.db"); }
    std::string dump() const { return dir_.file("dump.json"); }
    json readDump() const { return json::parse(testing::readFile(dump())); }
    static std::string spriteOf(const json& d, const std::string& path) {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o.value("sprite", "");
        return "no object " + path;
    }
    static const json* object(const json& d, const std::string& path) {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    testing::TempDir dir_;
};

TEST_F(HeadlessRunTest, LockedLevelOnAFreshStore) {
    const testing::Finished r = play("{\"wait\": 1}\n{\"press\": \"LevelButton9\"}\n{\"wait\": 2}\n");
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = readDump();
    EXPECT_EQ(d["scene"], "menu");
    int refusals = 0;
    for (const auto& l : d["log"]) refusals += l["text"] == "level açık değil";
    EXPECT_EQ(refusals, 1) << d["log"].dump();
    ASSERT_EQ(d["prefs"].size(), 29u) << d["prefs"].dump();
    for (auto it = d["prefs"].begin(); it != d["prefs"].end(); ++it)
        EXPECT_EQ(it.value(), it.key() == "level9on" ? 1 : 0) << it.key();
    const json* loading = object(d, "LoadingPanel");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ((*loading)["visible"], false);
    EXPECT_EQ(spriteOf(d, "Canvas/LevelGrid/LevelButton1"), "level_button");
    for (int n = 2; n <= 25; ++n) EXPECT_EQ(spriteOf(d, "Canvas/LevelGrid/LevelButton" + std::to_string(n)), "lock") << n;
}

// The flakes' set-up counts are kept for whoever looks into a fall, at a level a normal run
// does not print.
TEST_F(HeadlessRunTest, FlakeCountsAreInTheDumpNotOnTheConsole) {
    const testing::Finished r =
        runTarla({"--no-render", "--scene", "level12", "--prefs", prefs(), "--frames", "2", "--dump", dump()});
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.err.find("count :"), std::string::npos) << r.err;
    const json d = readDump();
    std::vector<std::string> counts;
    for (const auto& l : d["log"])
        if (l["text"].get<std::string>().find(" count :") != std::string::npos) {
            EXPECT_EQ(l["level"], "debug") << l.dump();
            counts.push_back(l["text"]);
        }
    ASSERT_EQ(counts.size(), 5u) << d["log"].dump();
    EXPECT_EQ(counts[0], "Particles count :9600");
    EXPECT_EQ(counts[1], "SphereCollider count : 0");
}

// With the sound libraries left to find a device themselves (no ALSOFT_DRIVERS), a machine without
// a sound card gets the game's one line, not the libraries' own fault lines.
TEST_F(HeadlessRunTest, SoundLibrariesKeepTheirFaultsToThemselves) {
    const testing::Finished r =
        testing::runTarlaUnder({"env", "-u", "ALSOFT_DRIVERS"}, {"--headless", "--prefs", prefs(), "--frames", "2"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("AL lib"), std::string::npos) << r.err;
    int audioLines = 0;
    for (size_t at = r.err.find("audio:"); at != std::string::npos; at = r.err.find("audio:", at + 1)) ++audioLines;
    EXPECT_LE(audioLines, 1) << r.err;
}

// A level's own play script on a store where that level is still locked stops at the wait for
// its scene, naming the level and its flag, instead of timing out a minute later.
TEST_F(HeadlessRunTest, ALevelsScriptOnAStoreWhereItIsLockedStopsAtOnce) {
    const testing::Finished r =
        runTarla({"--no-render", "--prefs", prefs(), "--play", testing::shippedAssets() + "/play/level12.jsonl"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 2) << r.describe();
    EXPECT_NE(r.err.find("level12.jsonl:2: scene \"level12\" is locked: its unlock flag \"level12\" is not 1 on this store "
                         "(finish level 11 first, or `tarla prefs set level12 1`)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("after 2 frames"), std::string::npos) << r.out;
}

TEST_F(HeadlessRunTest, UnlockWrittenWithThePrefsCommandOpensTheButton) {
    const testing::Finished set = runTarla({"prefs", "set", "level3", "1", "--prefs", prefs()});
    ASSERT_FALSE(set.crashed()) << set.describe();
    ASSERT_EQ(set.exitCode, 0) << set.describe();
    EXPECT_EQ(set.out, "\"level3\"=1\n");
    const testing::Finished r = runTarla({"--headless", "--prefs", prefs(), "--frames", "2", "--dump", dump()});
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = readDump();
    // What the game said, for when the store did not open as it should.
    SCOPED_TRACE("game's log: " + d["log"].dump() + "\nstderr: " + r.err);
    EXPECT_EQ(spriteOf(d, "Canvas/LevelGrid/LevelButton3"), "level_button");
    EXPECT_EQ(spriteOf(d, "Canvas/LevelGrid/LevelButton4"), "lock");
    EXPECT_EQ(d["prefs"], (json{{"level3", 1}}));
    EXPECT_EQ(d["frame"], 2);
}

TEST_F(HeadlessRunTest, AFailedStepEndsTheRunWithExitCodeTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"{\"wait\": 1}\n{\"press\": \"LevelButton99\"}\n{\"press\": \"LevelButton9\"}\n", "play.jsonl:2: no object \"LevelButton99\""},
        {"{\"press\": \"LoadingPanel/Shade\"}\n", "play.jsonl:1: \"LoadingPanel/Shade\" is hidden"},
        {"{\"wait_visible\": \"LoadingPanel/Message\", \"timeout\": 1}\n", "play.jsonl:1: \"LoadingPanel/Message\" visible did not happen within 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const testing::Finished r = play(c.script);
        ASSERT_FALSE(r.crashed()) << r.describe();
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.describe();
        EXPECT_EQ(readDump()["prefs"].size(), 0u) << "no step after the failed one ran";
    }
}

TEST_F(HeadlessRunTest, PressUnderTheLoadingPanelFails) {
    // Level 1 always opens: the loading panel comes up over the buttons.
    const testing::Finished r = play("{\"press\": \"LevelButton1\"}\n{\"press\": \"LevelButton2\"}\n");
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("play.jsonl:2: "), std::string::npos) << r.describe();
    if (readDump()["scene"] == "menu") {
        EXPECT_NE(r.err.find("\"LevelButton2\" is covered by \"LoadingPanel/Shade\""), std::string::npos) << r.describe();
    }
}

TEST_F(HeadlessRunTest, AMalformedScriptDoesNotStart) {
    const testing::Finished r = play("{\"wait\": 1}\n{\"press\": \"LevelButton9\"\n");
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("play.jsonl:2: not a JSON object"), std::string::npos) << r.describe();
}

TEST_F(HeadlessRunTest, EndsWithOneSummaryLine) {
    const testing::Finished r = runTarla({"--headless", "--no-render", "--prefs", prefs(), "--frames", "3", "--dump", dump()});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "tarla: headless run ended in scene \"menu\" after 3 frames (0.05 s of game time); dump in " + dump() +
                         "\n");
    const testing::Finished failed = play("{\"press\": \"NoSuchButton\"}\n", {"--no-render", "--screenshot", dir_.file("s.png")});
    EXPECT_EQ(failed.exitCode, 2) << failed.describe();
    EXPECT_NE(failed.out.find("; screenshot not written to " + dir_.file("s.png") + "; exit code 2\n"), std::string::npos)
        << failed.out;
}

// The dump's real time is the wall clock's, not the fixed frame time: without drawing, 300 frames
// of 1/60 s go by far faster than the 5 s of game time they make.
TEST_F(HeadlessRunTest, DumpTellsRealTimeApartFromGameTime) {
    const auto started = std::chrono::steady_clock::now();
    const testing::Finished r = runTarla({"--headless", "--no-render", "--prefs", prefs(), "--frames", "300", "--dump", dump()});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = readDump();
    EXPECT_NEAR(d["time"].get<double>(), 5.0, 1e-3);
    const double real = d["real_time"].get<double>();
    EXPECT_GT(real, 0.0);
    EXPECT_LT(real, wall) << "the run's own real time lies within the wall time around it";
    EXPECT_NEAR(d["timings"]["real_time_factor"].get<double>(), 5.0 / real, 1e-3 * 5.0 / real);
}

TEST_F(HeadlessRunTest, QuitButtonEndsTheRunCleanly) {
    const testing::Finished r = play("{\"press\": \"QuitButton\"}\n{\"wait\": 1000}\n");
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_LT(readDump()["frame"].get<int>(), 5) << "quit at the end of the press's frame";
}
// A level-select press the store could not take during the run (another program held it locked)
// is saved as the run ends on SIGTERM, SIGINT or SIGHUP, through the normal end of the run.
TEST_F(HeadlessRunTest, AStopSignalEndsTheRunWithItsSave) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string store = dir_.file("prefs" + std::to_string(signal) + ".db");
        testing::StoreLock lock(store);
        ASSERT_TRUE(lock.locked());
        testing::RunningTarla game({"--headless", "--no-render", "--prefs", store, "--play",
                                    dir_.write("play.jsonl", "{\"press\": \"LevelButton9\"}\n{\"wait\": 100000}\n"),
                                    "--dump", dump()});
        ASSERT_TRUE(game.waitForErr("cannot save 29 changes", 60)) << game.errSoFar();
        game.signal(signal);
        lock.release();
        const testing::Finished r = game.wait();
        ASSERT_TRUE(r.exited) << r.describe();
        EXPECT_EQ(r.exitCode, 128 + signal) << r.describe();
        EXPECT_NE(r.out.find("; stopped by "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("; dump in "), std::string::npos) << r.out;
        const testing::Finished get = runTarla({"prefs", "get", "level9on", "--prefs", store});
        EXPECT_EQ(get.out, "1\n") << get.describe();
    }
}

// The lock is held past the exit grace: the press is kept beside the store, and the next start
// (here `tarla prefs`, which reads the store as the game does) finds it saved.
TEST_F(HeadlessRunTest, APressTheStoreRefusesPastTheExitGraceIsFoundAtTheNextStart) {
    testing::StoreLock lock(prefs());
    ASSERT_TRUE(lock.locked());
    const testing::Finished r = play("{\"press\": \"LevelButton9\"}\n{\"wait\": 2}\n", {"--no-render"});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("kept them in " + prefs() + ".unsaved, to be saved at the next start"), std::string::npos)
        << r.err;
    lock.release();

    const testing::Finished get = runTarla({"prefs", "get", "level9on", "--prefs", prefs()});
    EXPECT_EQ(get.out, "1\n") << get.describe();
    EXPECT_NE(get.err.find("saved the 29 changes the last run kept"), std::string::npos) << get.err;
    EXPECT_FALSE(std::ifstream(prefs() + ".unsaved").good());
}
}  // namespace
}  // namespace tarla
