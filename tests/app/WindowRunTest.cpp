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
        return testing::runTarlaUnder({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"}, args);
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
                               {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"});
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
}  // namespace
}  // namespace tarla
