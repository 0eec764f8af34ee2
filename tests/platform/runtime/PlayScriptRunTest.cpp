// Running play scripts against tests/data/runtime/assets/scenes/ui.json: each step kind, and
// the failures that end a run (exit code 2 in the executable: tests/app).
#include <gtest/gtest.h>
#include <ostream>
#include <map>
#include <nlohmann/json.hpp>
#include "EngineFixture.h"
#include "TempDir.h"
#include "platform/runtime/PlayScript.h"
#include "shared/Game.h"
#include "shared/Input.h"
#include "shared/Scenes.h"
#include "shared/Time.h"
#include "Collect.h"

namespace tarla {
namespace {
using Strings = std::vector<std::string>;

// Runs each test on the "ui" scene. A test hands over its script as text, lets frames pass while
// the engine carries out the steps, then reads the effect from the Listener on Target or the
// failure from the engine.
class PlayScriptRunTest : public testing::EngineTest {
protected:
    // The base SetUp comes first: it empties the log and the journal, which would wipe out entries
    // of an engine already started.
    void SetUp() override {
        EngineTest::SetUp();
        start("ui");
    }
    // The engine is given the address of script_, which is why the script is a member and not a
    // local of this method.
    void script(const std::string& text) {
        DataErrors errors;
        ASSERT_TRUE(collect(script_.parse(text, "play.jsonl"), errors)) << errors[0].text();
        engine_->setScript(&script_);
    }
    // Frames of dt until the script is done or the run ends; the frames it took.
    int runScript(float dt = 0.125f, int limit = 200) {
        int n = 0;
        while (!script_.finished() && !engine_->quitRequested() && n < limit) {
            frame(dt);
            ++n;
        }
        return n;
    }
    // Gives a reference to the list inside the component, so it is good only while the "ui" scene
    // is loaded.
    const Strings& heard() { return object("Target").findComponent<testing::Listener>()->heard; }
    // A failure must show in three places: the request to quit, the engine's script error, and
    // exactly one error line in the log. A failure logged again in later frames would break the
    // last check.
    void expectFailure(const std::string& part) {
        EXPECT_TRUE(engine_->quitRequested()) << "a failed step ends the run";
        EXPECT_NE(engine_->scriptError().find(part), std::string::npos) << engine_->scriptError();
        EXPECT_EQ(errorLines(part), 1) << logText();
    }
    PlayScript script_;
    testing::TempDir dir_;
};

TEST_F(PlayScriptRunTest, PressClicksTheButtonLikeAPlayer) {
    script("{\"press\": \"Go\"}\n");
    runScript();
    // One click leaves two entries, which is why other tests look for a size of 2 after pressing
    // Go.
    EXPECT_EQ(heard(), (Strings{"clicked", "say go"}));
    EXPECT_TRUE(engine_->scriptError().empty()) << engine_->scriptError();
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(PlayScriptRunTest, PressAlsoTakesAPath) {
    script("{\"press\": \"Canvas/Go\"}\n");
    runScript();
    EXPECT_EQ(heard(), (Strings{"clicked", "say go"}));
}

// name is what the script tries to press, by name or by path; what is the reason expected in the
// error.
struct FailedPress {
    const char* name;
    const char* what;
};
// How the case shows in test names.
void PrintTo(const FailedPress& v, std::ostream* os) { *os << v.name; }

class PlayScriptPressFailureTest : public PlayScriptRunTest, public ::testing::WithParamInterface<FailedPress> {};

TEST_P(PlayScriptPressFailureTest, FailsTheRunAndPressesNothing) {
    script(std::string("{\"wait\": 1}\n{\"press\": \"") + GetParam().name + "\"}\n{\"press\": \"Go\"}\n");
    runScript();
    expectFailure(std::string("play.jsonl:2: ") + GetParam().what);
    EXPECT_TRUE(heard().empty()) << "nothing pressed, and no step after the failed one ran";
}

// Each row is a different reason to refuse: no such object, a name that does not pick out one
// object, an element hidden itself, one inside something hidden, one lying under another, and an
// object that is not part of the UI.
INSTANTIATE_TEST_SUITE_P(
    Elements, PlayScriptPressFailureTest,
    ::testing::Values(FailedPress{"Nope", "no object \"Nope\""},
                      FailedPress{"Caption", "no object \"Caption\" (or more than one)"},
                      FailedPress{"Hidden", "\"Hidden\" is hidden"},
                      FailedPress{"Closed/Inside", "\"Closed/Inside\" is hidden"},
                      FailedPress{"Covered", "\"Covered\" is covered by \"Overlay/Cover\""},
                      FailedPress{"Target", "\"Target\" is not a UI element"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold just letters, digits and underscores, so "Closed/Inside" becomes
        // "ClosedInside".
        std::erase(n, '/');
        return n;
    });

TEST_F(PlayScriptRunTest, WaitLetsThatManyFramesRun) {
    script("{\"wait\": 3}\n{\"press\": \"Go\"}\n");
    // The wait begins in frame 1 and takes up frames 1 to 3.
    frames(3, 0.125f);
    EXPECT_TRUE(heard().empty());
    frame(0.125f);
    EXPECT_EQ(heard().size(), 2u) << "pressed in the 4th frame";
}

// The wait is measured from the time of the frame it starts in: 0.125 + 0.5 = 0.625, which is
// reached in frame 5.
TEST_F(PlayScriptRunTest, WaitSecondsCountsGameTime) {
    script("{\"wait_seconds\": 0.5}\n{\"press\": \"Go\"}\n");
    frames(4, 0.125f);  // the wait starts in frame 1 (time 0.125)
    EXPECT_TRUE(heard().empty());
    frame(0.125f);      // 0.625
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(PlayScriptRunTest, WaitSceneGoesOnOnceTheSceneRuns) {
    // The dump gives the script a step after the wait, so that finishing shows it went on past the
    // wait.
    script("{\"wait_scene\": \"second\", \"timeout\": 5}\n{\"dump\": \"" + dir_.file("d.json") + "\"}\n");
    frames(3, 0.125f);
    EXPECT_FALSE(script_.finished());
    // This asks for the scene; the change itself comes at the end of the next frame. The script's
    // turn in that frame is over by then, so the wait sees the new scene one frame later.
    Scenes::load("second");
    frame(0.125f);  // loads at its end
    EXPECT_FALSE(script_.finished());
    frame(0.125f);
    EXPECT_TRUE(script_.finished());
    EXPECT_TRUE(engine_->scriptError().empty()) << engine_->scriptError();
}

TEST_F(PlayScriptRunTest, WaitSceneTimesOut) {
    script("{\"wait_scene\": \"second\", \"timeout\": 1}\n");
    // Frames of 0.25 s: frame 1 is at 0.25 and frame 5 at 1.25, a full second later.
    EXPECT_EQ(runScript(0.25f), 5) << "the wait starts at 0.25 and fails at 1.25";
    expectFailure("play.jsonl:1: scene \"second\" did not happen within 1 s");
}

// While the game is paused its time stands still: every kind of wait runs out of frames instead
// of waiting for ever.
struct PausedWait {
    const char* step;
    const char* message;
};
void PrintTo(const PausedWait& v, std::ostream* os) { *os << v.step; }
class PlayScriptPausedWaitTest : public PlayScriptRunTest, public ::testing::WithParamInterface<PausedWait> {};

// The pause is set before the first frame, so game time never moves and the timeout in seconds
// cannot end the wait. The message has to name the pause, or the author of a script would look for
// the fault in the scene.
TEST_P(PlayScriptPausedWaitTest, RunsOutOfFramesAndFailsClearly) {
    script(std::string(GetParam().step) + "\n{\"press\": \"Go\"}\n");
    Game::setPaused(true);
    // The limit is far above 21, so a wait that ignored its frame budget would show as a wrong
    // count.
    EXPECT_EQ(runScript(0.125f, 1000), 21) << "the step's 20 frames, then the failure";
    expectFailure(GetParam().message);
    EXPECT_NE(engine_->scriptError().find("the game is paused"), std::string::npos) << engine_->scriptError();
    EXPECT_TRUE(heard().empty());
    // The pause is set through a static call and not on this test's engine, so it is put back for
    // the tests that follow.
    Game::setPaused(false);
}

// The three kinds of wait share one budget of 20 frames, and each message says in its own words
// what did not happen.
INSTANTIATE_TEST_SUITE_P(
    Waits, PlayScriptPausedWaitTest,
    ::testing::Values(
        PausedWait{"{\"wait_seconds\": 1, \"timeout_frames\": 20}", "play.jsonl:1: 1 s of game time passing did not happen within 20 frames"},
        PausedWait{"{\"wait_scene\": \"second\", \"timeout_frames\": 20}", "play.jsonl:1: scene \"second\" did not happen within 20 frames"},
        PausedWait{"{\"wait_visible\": \"Later\", \"timeout_frames\": 20}", "play.jsonl:1: \"Later\" visible did not happen within 20 frames"}));

TEST_F(PlayScriptRunTest, WaitSecondsWithoutAFrameLimitStillEndsWhilePaused) {
    script("{\"wait_seconds\": 0.5}\n");
    Game::setPaused(true);
    // 0.5 s gives 120 + 600 = 720 frames, and the failure comes in frame 721. The usual limit of
    // 200 frames would stop the loop long before that, hence 5000.
    EXPECT_EQ(runScript(0.125f, 5000), 0.5 * 240 + 600 + 1) << "its own budget: 240 frames a game second and 600 more";
    expectFailure("did not happen within 720 frames");
    Game::setPaused(false);
}

TEST_F(PlayScriptRunTest, WaitVisibleGoesOnOnceShown) {
    script("{\"wait_visible\": \"Later\", \"timeout\": 5}\n{\"press\": \"Go\"}\n");
    frames(3, 0.125f);
    EXPECT_TRUE(heard().empty());
    object("Later").setActive(true);
    // The wait ends and Go is pressed within this one frame: a step that is done hands over to the
    // next at once.
    frame(0.125f);
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(PlayScriptRunTest, WaitVisibleTimesOutOnAHiddenElement) {
    // The wait fills the frames at 0.25 and 0.5, so the second step starts at 0.75 and its 2 s are
    // over at 2.75.
    script("{\"wait\": 2}\n{\"wait_visible\": \"Closed/Inside\", \"timeout\": 2}\n{\"press\": \"Go\"}\n");
    runScript(0.25f);
    expectFailure("play.jsonl:2: \"Closed/Inside\" visible did not happen within 2 s");
    EXPECT_TRUE(heard().empty());
    EXPECT_NEAR(Time::gameTime(), 0.75f + 2.0f, 1e-4f) << "it failed when its timeout was over, not before";
}

TEST_F(PlayScriptRunTest, PointerStepsDragWhatTheyPressed) {
    // Pad: 200 x 100 centred at (640, 110) from the bottom left of the 1280 x 720 window, so at
    // y = 610 from the top as the pointer step gives it.
    script("{\"pointer\": [600, 610], \"down\": true}\n"
           "{\"wait\": 1}\n"
           "{\"pointer\": [630, 600]}\n"
           "{\"wait\": 1}\n"
           "{\"pointer\": [900, 610], \"down\": false}\n");
    runScript();
    const auto& events = object("Canvas/Pad").findComponent<testing::DragProbe>()->events;
    ASSERT_EQ(events.size(), 4u);
    using K = PointerEvent::Kind;
    EXPECT_EQ(events[0].kind, K::Down);
    // The script counts y from the top and events count it from the bottom: 720 - 610 = 110.
    EXPECT_EQ(events[0].position, vec2(600, 110));
    EXPECT_EQ(events[1].kind, K::Move);
    EXPECT_EQ(events[1].position, vec2(630, 120));
    // From (600, 110) to (630, 120). Moving up the screen lowers y in the script, from 610 to 600,
    // and raises it in the event.
    EXPECT_EQ(events[1].delta, vec2(30, 10));
    EXPECT_EQ(events[1].pressPosition, vec2(600, 110));
    EXPECT_TRUE(events[1].overPressedElement);
    EXPECT_EQ(events[2].kind, K::Move) << "the release moves there first";
    EXPECT_EQ(events[2].position, vec2(900, 110));
    // The pad reaches from x = 540 to 740, so 900 is outside it. It still gets the events, because
    // it was the one pressed.
    EXPECT_FALSE(events[2].overPressedElement);
    EXPECT_EQ(events[3].kind, K::Up);
    EXPECT_FALSE(events[3].overPressedElement) << "released outside, still told";
}

// Pressed and released are true for one frame, held for as long as the key is down. The key goes
// down and the wait starts in frame 1, so a wait of 2 holds the key through frame 2 and the
// release falls in frame 3.
TEST_F(PlayScriptRunTest, KeyStepsGiveOneFrameEdges) {
    script("{\"key\": \"up\", \"down\": true}\n{\"wait\": 2}\n{\"key\": \"up\", \"down\": false}\n");
    frame(0.125f);
    EXPECT_TRUE(Input::keyPressed(Key::Up));
    EXPECT_TRUE(Input::keyHeld(Key::Up));
    frame(0.125f);
    EXPECT_FALSE(Input::keyPressed(Key::Up));
    EXPECT_TRUE(Input::keyHeld(Key::Up));
    // The up key drives the "Vertical" axis as well, so code that reads axes sees a scripted key
    // too.
    EXPECT_GT(Input::rawAxis("Vertical"), 0.5f);
    frame(0.125f);  // the wait is over: the key goes up in this frame
    EXPECT_TRUE(Input::keyReleased(Key::Up));
    EXPECT_FALSE(Input::keyHeld(Key::Up));
    frame(0.125f);
    EXPECT_FALSE(Input::keyReleased(Key::Up));
}

TEST_F(PlayScriptRunTest, DumpWritesTheStateOfTheRun) {
    script("{\"wait\": 2}\n{\"dump\": \"" + dir_.file("d.json") + "\"}\n");
    runScript();
    EXPECT_TRUE(engine_->scriptError().empty()) << engine_->scriptError();
    const nlohmann::json d = nlohmann::json::parse(testing::readFile(dir_.file("d.json")));
    EXPECT_EQ(d["scene"], "ui");
    // The wait takes frames 1 and 2, and the dump is written in frame 3.
    EXPECT_EQ(d["frame"], 3);
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : d["objects"]) byPath[o["path"]] = o;
    // Checked first, because operator[] on a map adds an empty entry for a path that is missing.
    ASSERT_TRUE(byPath.count("Canvas/Go"));
    EXPECT_EQ(byPath["Canvas/Go"]["visible"], true);
    EXPECT_EQ(byPath["Canvas/Go"]["sprite"], "box");
    EXPECT_EQ(byPath["Canvas/Hidden"]["active"], false);
    // "active" is the object's own switch, while "visible" also depends on what it sits in, so the
    // two can differ.
    EXPECT_EQ(byPath["Closed/Inside"]["active"], true);
    EXPECT_EQ(byPath["Closed/Inside"]["visible"], false) << "under a disabled panel";
    EXPECT_EQ(byPath.count("Canvas/Hidden/Nothing"), 0u);
}

TEST_F(PlayScriptRunTest, DumpToAnUnwritablePlaceFailsTheRun) {
    // The folders on this path do not exist, so writing there fails.
    script("{\"dump\": \"" + dir_.file("no/such/folder/d.json") + "\"}\n");
    runScript();
    expectFailure("play.jsonl:1: cannot write the dump");
}

// The first message is kept because later failures may merely follow from it, and the run should
// end with the cause. No script has to be set for this.
TEST_F(PlayScriptRunTest, FailScriptKeepsTheFirstMessage) {
    engine_->failScript("first");
    engine_->failScript("second");
    EXPECT_EQ(engine_->scriptError(), "first");
    EXPECT_TRUE(engine_->quitRequested());
}
}  // namespace
}  // namespace tarla
