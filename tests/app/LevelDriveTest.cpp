// Level 1 driven from the menu with the play scripts docs/automation.md shows: to the finish,
// and into an obstacle and back; headless, without rendering, on Bullet.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "RunTarla.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;
using testing::runTarla;

class LevelDriveTest : public ::testing::Test {
protected:
    // Plays a script of docs/examples with its dumps written into the test's folder.
    testing::Finished play(const std::string& example) {
        std::string script = testing::readFile(std::string(TARLA_SOURCE_DIR) + "/docs/examples/" + example);
        for (size_t at = script.find("\"dump\": \""); at != std::string::npos; at = script.find("\"dump\": \"", at + 1))
            script.insert(at + 9, dir_.file(""));
        return runTarla({"--headless", "--no-render", "--prefs", dir_.file("prefs.db"), "--play",
                         dir_.write("play.jsonl", script)});
    }
    json dump(const std::string& name) const { return json::parse(testing::readFile(dir_.file(name))); }
    static json object(const json& d, const std::string& path) {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        return json::object();
    }
    static int prefOf(const json& d, const char* key) { return d["prefs"].value(key, 0); }
    testing::TempDir dir_;
};

TEST_F(LevelDriveTest, HoldingUpReachesTheFinish) {
    const testing::Finished r = play("level1-finish.jsonl");
    ASSERT_FALSE(r.crashed()) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = dump("level1-finish-dump.json");
    EXPECT_EQ(d["scene"], "level1");
    EXPECT_TRUE(object(d, "FinishPanel")["visible"]);
    EXPECT_FALSE(object(d, "HudPanel")["visible"]);
    EXPECT_FALSE(object(d, "CrashPanel")["visible"]);
    EXPECT_EQ(prefOf(d, "level2"), 1);
    EXPECT_TRUE(object(d, "Vehicle")["rigidbody"]["kinematic"]);
    EXPECT_FALSE(object(d, "Vehicle")["rigidbody"]["detectCollisions"]);
    EXPECT_EQ(d["adverts"], 1);
    EXPECT_FALSE(object(d, "Vehicle/branda")["active"]);
}

TEST_F(LevelDriveTest, SteeringIntoTheBalesCrashesAndRetryStartsAgain) {
    const testing::Finished r = play("level1-crash.jsonl");
    ASSERT_FALSE(r.crashed()) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json crashed = dump("level1-crash-dump.json");
    EXPECT_TRUE(object(crashed, "CrashPanel")["visible"]);
    EXPECT_FALSE(object(crashed, "HudPanel")["visible"]);
    EXPECT_FALSE(object(crashed, "FinishPanel")["visible"]);
    EXPECT_EQ(prefOf(crashed, "level2"), 0);
    EXPECT_EQ(crashed["adverts"], 0);
    EXPECT_TRUE(object(crashed, "Vehicle")["rigidbody"]["kinematic"]);
    const json retried = dump("level1-retry-dump.json");
    EXPECT_EQ(retried["scene"], "level1");
    EXPECT_FALSE(object(retried, "CrashPanel")["visible"]);
    EXPECT_TRUE(object(retried, "HudPanel")["visible"]);
    EXPECT_FALSE(object(retried, "Vehicle")["rigidbody"]["kinematic"]);
}
}  // namespace
}  // namespace tarla
