// Runs of the game in a real window, on a virtual X display (xvfb-run): a play script ends the run
// as it does headless, with the same summary line and dump.
#include <gtest/gtest.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include "RunTarla.h"
#include "StoreLock.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A virtual display for one run: -a takes the first free display number from the one given, and
// each test process starts its search at a number of its own, so window tests running at once do
// not race for the same display.
std::vector<std::string> xvfb() {
    return {"xvfb-run", "-a", "-n", std::to_string(100 + ::getpid() % 4000), "-s", "-screen 0 1280x720x24"};
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run")) GTEST_SKIP() << "no xvfb-run here (tools/install-deps.sh installs it)";
    }
    testing::Finished play(const std::string& script, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--mute", "--prefs", dir_.file("prefs.db"), "--play", dir_.write("play.jsonl", script),
                                      "--dump", dump()};
        args.insert(args.end(), more.begin(), more.end());
        // -a: a free display number, as other windowed runs may be going on beside this one.
        return testing::runTarlaUnder(xvfb(), args);
    }
    std::string dump() const { return dir_.file("dump.json"); }
    json readDump() const { return json::parse(testing::readFile(dump())); }
    testing::TempDir dir_;
};

TEST_F(WindowRunTest, ThePlayScriptsLastStepEndsTheRunAsHeadless) {
    const std::string script = "{\"wait\": 3}\n{\"key\": \"space\", \"down\": true}\n{\"wait\": 2}\n";
    const testing::Finished headless = play(script, {"--headless", "--dt", "0.02"});
    ASSERT_EQ(headless.exitCode, 0) << headless.describe();
    const json headlessDump = readDump();
    const testing::Finished r = play(script, {"--dt", "0.02"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = readDump();
    EXPECT_EQ(d["frame"], headlessDump["frame"]);
    const std::string ending = "run ended in scene \"menu\" after " + headlessDump["frame"].dump() + " frames (";
    EXPECT_EQ(headless.out.rfind("tarla: headless " + ending, 0), 0u) << headless.out;
    EXPECT_EQ(r.out.rfind("tarla: window " + ending, 0), 0u) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('(')), headless.out.substr(headless.out.find('(')));
    EXPECT_GT(d["real_time"].get<double>(), 0.0);
}

TEST_F(WindowRunTest, AFailedStepEndsTheRunWithItsExitCode) {
    const testing::Finished r = play("{\"wait\": 2}\n{\"press\": \"NoSuchButton\"}\n{\"wait\": 100000}\n");
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 2) << r.describe();
    EXPECT_NE(r.err.find("play.jsonl:2: "), std::string::npos) << r.describe();
    EXPECT_NE(r.out.find("tarla: window run ended in scene \"menu\" after "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; exit code 2\n"), std::string::npos) << r.out;
}
// SIGTERM ends a window run as the quit button does: the summary line, and the level-select press
// the locked store could not take during the run saved on the way out.
TEST_F(WindowRunTest, SigtermEndsTheRunWithItsSave) {
    const std::string store = dir_.file("prefs.db");
    testing::StoreLock lock(store);
    ASSERT_TRUE(lock.locked());
    testing::RunningTarla game({"--mute", "--prefs", store, "--play",
                                dir_.write("play.jsonl", "{\"press\": \"LevelButton9\"}\n{\"wait\": 100000}\n")},
                               xvfb());
    ASSERT_TRUE(game.waitForErr("cannot save 29 changes", 60)) << game.errSoFar();
    game.signal(SIGTERM);
    lock.release();
    const testing::Finished r = game.wait();
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.describe();
    EXPECT_NE(r.out.find("tarla: window run ended in scene \"menu\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; stopped by SIGTERM"), std::string::npos) << r.out;
    const testing::Finished get = testing::runTarla({"prefs", "get", "level9on", "--prefs", store});
    EXPECT_EQ(get.out, "1\n") << get.describe();
}

// A play recorded in a window replays headless to the same play: the recording holds every key,
// pointer (with its finger) and sensor event in the frame it came, and the frame time. The window
// is a hidden one (SDL's offscreen video driver); the recorded input is a script's, which reaches
// the game by the same input path as the window's events.
TEST(RecordedPlayTest, AWindowRunsRecordingReplaysHeadlessToTheSameDump) {
    testing::TempDir dir;
    const std::string script =
        "{\"press\": \"LevelButton1\"}\n{\"wait_scene\": \"level1\"}\n{\"press\": \"StartEngineButton\"}\n"
        "{\"wait_seconds\": 3}\n{\"pointer\": [1170, 570], \"down\": true, \"id\": 2}\n{\"wait\": 40}\n"
        "{\"pointer\": [200, 430], \"down\": true, \"id\": 1}\n{\"pointer\": [215, 433], \"id\": 1}\n{\"wait\": 15}\n"
        "{\"sensor\": [0.5, 9.7, 0.2]}\n{\"pointer\": [200, 430], \"down\": false, \"id\": 1}\n"
        "{\"key\": \"c\", \"down\": true}\n{\"wait\": 1}\n{\"key\": \"c\", \"down\": false}\n{\"wait\": 30}\n"
        "{\"pointer\": [1170, 570], \"down\": false, \"id\": 2}\n{\"key\": \"down\", \"down\": true}\n{\"wait\": 20}\n";
    const std::string recording = dir.file("recorded.jsonl");
    const testing::Finished window = testing::runTarlaUnder(
        {"env", "SDL_VIDEODRIVER=offscreen"},
        {"--mute", "--prefs", dir.file("a.db"), "--settings", dir.write("settings.json", "{\"controlScheme\": \"wheel\"}"),
         "--play", dir.write("play.jsonl", script), "--record", recording, "--dump", dir.file("window.json")});
    ASSERT_FALSE(window.crashed()) << window.describe();
    ASSERT_EQ(window.exitCode, 0) << window.describe();
    ASSERT_NE(window.out.find("tarla: window run ended"), std::string::npos) << window.out;

    const std::string recorded = testing::readFile(recording);
    EXPECT_EQ(recorded.rfind("{\"frame_time\": ", 0), 0u) << recorded;
    for (const char* step : {"\"id\": 2", "\"id\": 1", "\"sensor\": [0.5, 9.6999998", "\"key\": \"c\""})
        EXPECT_NE(recorded.find(step), std::string::npos) << step << " not in\n" << recorded;
    const testing::Finished replay =
        testing::runTarla({"--headless", "--no-render", "--mute", "--prefs", dir.file("b.db"), "--settings",
                           dir.file("settings.json"), "--play", recording, "--dump", dir.file("replay.json")});
    ASSERT_EQ(replay.exitCode, 0) << replay.describe();

    json a = json::parse(testing::readFile(dir.file("window.json")));
    json b = json::parse(testing::readFile(dir.file("replay.json")));
    ASSERT_EQ(a["scene"], "level1");
    // Timings and the log (the window's renderer says more) are the run's own.
    for (json* d : {&a, &b})
        for (const char* key : {"real_time", "timings", "log", "gpu_objects", "real_time_factor"}) d->erase(key);
    EXPECT_EQ(a["frame"], b["frame"]);
    EXPECT_EQ(a["time"], b["time"]);
    EXPECT_EQ(a["prefs"], b["prefs"]);
    ASSERT_EQ(a["objects"].size(), b["objects"].size());
    for (size_t i = 0; i < a["objects"].size(); ++i)
        EXPECT_EQ(a["objects"][i], b["objects"][i]) << a["objects"][i]["path"];
}
}  // namespace
}  // namespace tarla
