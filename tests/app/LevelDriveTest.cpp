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
    testing::Finished play(const std::string& example, const std::string& settings = "{}") {
        std::string script = testing::readFile(std::string(TARLA_SOURCE_DIR) + "/docs/examples/" + example);
        for (size_t at = script.find("\"dump\": \""); at != std::string::npos; at = script.find("\"dump\": \"", at + 1))
            script.insert(at + 9, dir_.file(""));
        return runTarla({"--headless", "--no-render", "--prefs", dir_.file("prefs.db"), "--settings",
                         dir_.write("settings.json", settings), "--play", dir_.write("play.jsonl", script)});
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
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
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
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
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
// The other control layouts reach the finish too: the on-screen wheel turned by a pointer drag,
// and the button layout's steer button and throttle pedal held by a finger.
TEST_F(LevelDriveTest, OnScreenControlsDriveToTheFinish) {
    const struct {
        const char* script;
        const char* settings;
        const char* dump;
        const char* shownControl;
        const char* hiddenControl;
    } schemes[] = {
        {"level1-wheel.jsonl", "{\"controlScheme\": \"wheel\"}", "level1-wheel-dump.json", "HudPanel/SteeringWheel",
         "HudPanel/SteerButtons"},
        {"level1-buttons.jsonl", "{\"controlScheme\": \"buttons\"}", "level1-buttons-dump.json",
         "HudPanel/SteerButtons", "HudPanel/SteeringWheel"},
    };
    for (auto& s : schemes) {
        SCOPED_TRACE(s.script);
        const testing::Finished r = play(s.script, s.settings);
        ASSERT_FALSE(r.crashed()) << r.describe();
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        const json d = dump(s.dump);
        EXPECT_TRUE(object(d, "FinishPanel")["visible"]);
        EXPECT_EQ(prefOf(d, "level2"), 1);
        EXPECT_TRUE(object(d, s.shownControl)["active"]);
        EXPECT_FALSE(object(d, s.hiddenControl)["active"]);
    }
}
// Two fingers at once, as on a phone: one holds the gas pedal while the other turns the wheel.
// Each control follows its own finger, so the car both speeds up past its idle creep and turns.
TEST_F(LevelDriveTest, OneFingerOnTheWheelAndAnotherOnThePedalDriveTogether) {
    const testing::Finished r = play("level1-two-fingers.jsonl", "{\"controlScheme\": \"wheel\"}");
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json turning = object(dump("level1-two-fingers-turning.json"), "Vehicle")["rigidbody"]["velocity"];
    EXPECT_GT(turning[2].get<double>(), 5.0) << "the pedal's finger is not pressing (idle creep is about 3.3 m/s)";
    EXPECT_GT(turning[0].get<double>(), 0.02) << "the wheel's finger is not turning it";
    const json d = dump("level1-two-fingers-dump.json");
    EXPECT_TRUE(object(d, "FinishPanel")["visible"]);
    EXPECT_EQ(prefOf(d, "level2"), 1);
}
}  // namespace
}  // namespace tarla
