// Scene loads asked for by game code happen at the end of the frame; refused ones leave the
// running scene alone. Quitting.
#include <gtest/gtest.h>
#include <ostream>
#include "EngineFixture.h"
#include "shared/Scenes.h"
#include "shared/Time.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::journal;
using testing::journalOf;
using Strings = std::vector<std::string>;

// Asks for scene changes from a moment hook or between frames and checks which scene runs
// afterwards, what the journal holds and what was logged. A request made through Scenes only takes
// effect at the end of a frame, so the tests run at least one frame before they expect the new
// scene. A refused request leaves the objects as they are and adds one error line. The engine's
// own loadScene is tested too; it answers at once with success or a list of errors.
class SceneLoadTest : public testing::EngineTest {};

TEST_F(SceneLoadTest, LoadDuringUpdateFinishesTheFrameFirst) {
    start("order");
    EXPECT_EQ(Scenes::currentName(), "order");
    EXPECT_EQ(Scenes::currentIndex(), 0);
    frame(0.02f);
    journal().clear();
    // A is the first to update, so the request comes while B and View still have their update and
    // the rest of the frame ahead of them.
    testing::setMomentHook([](Component& c, std::string_view moment) {
        if (c.sceneObject().name == "A" && moment == "update") Scenes::load("second");
    });
    frame(0.02f);
    testing::setMomentHook(nullptr);
    // The old scene goes in reverse order before Next is created, both within this frame. Next
    // gets its firstFrame only in the following frame, which is checked further down.
    EXPECT_EQ(journal(), (Strings{"A.physicsStep", "B.physicsStep", "View.physicsStep",
                                  "A.update", "B.update", "View.update",
                                  "A.afterUpdate", "B.afterUpdate", "View.afterUpdate",
                                  "A.gui", "B.gui", "View.gui",
                                  "View.destroyed", "B.destroyed", "A.destroyed",
                                  "Next.created"}));
    EXPECT_EQ(scene().name(), "second");
    EXPECT_EQ(Scenes::currentName(), "second");
    EXPECT_EQ(Scenes::currentIndex(), 2);

    journal().clear();
    frame(0.02f);
    EXPECT_EQ(journalOf("Next"), (Strings{"firstFrame", "physicsStep", "update", "afterUpdate", "gui"}));
}

TEST_F(SceneLoadTest, LoadByBuildIndex) {
    start("order");
    Scenes::load(2);
    EXPECT_EQ(scene().name(), "order") << "not before the end of the frame";
    frame(0.02f);
    EXPECT_EQ(scene().name(), "second");
    Scenes::load(0);
    frame(0.02f);
    EXPECT_EQ(scene().name(), "order");
    EXPECT_EQ(errorLines(""), 0) << logText();
}

TEST_F(SceneLoadTest, LastRequestOfAFrameWins) {
    start("order");
    // Awake belongs to "lifecycle" and would write "created" if that scene were built even for a
    // moment, so its empty journal shows the first request was dropped unread.
    Scenes::load("lifecycle");
    Scenes::load("second");
    frame(0.02f);
    EXPECT_EQ(scene().name(), "second");
    EXPECT_TRUE(journalOf("Awake").empty()) << "lifecycle was never built";
}

// One request that must be refused and the log text it must cause. With a name set the index is
// not read, so the rows with names just pass 0.
struct Refusal {
    const char* label;
    const char* name;      // nullptr: by build index
    int index;
    const char* logPart;   // in the error-level line
};
// How the case shows in test names.
void PrintTo(const Refusal& v, std::ostream* os) { *os << v.label; }

class RefusedLoadTest : public testing::EngineTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLoadTest, IsLoggedAndTheSceneKeepsRunning) {
    start("order");
    frame(0.02f);
    journal().clear();
    const Refusal& r = GetParam();
    if (r.name) Scenes::load(r.name);
    else Scenes::load(r.index);
    // Two frames, so that a refusal repeated in each frame would show up as a second error line.
    frames(2, 0.02f);
    EXPECT_EQ(scene().name(), "order");
    EXPECT_EQ(errorLines(r.logPart), 1) << logText();
    EXPECT_EQ(errorLines(""), 1) << "one line, said once:\n" << logText();
    // Two frames of four moments each; a rebuilt scene would add destroyed, created or firstFrame
    // entries.
    EXPECT_EQ(journalOf("A"), (Strings{"physicsStep", "update", "afterUpdate", "gui", "physicsStep", "update", "afterUpdate", "gui"}))
        << "nothing destroyed, nothing restarted";
    EXPECT_FALSE(engine_->quitRequested());
}

// Names must match the build list exactly: "second" loads, but "Second" and "scenes/second" are
// refused. "notmade" and "broken" fail later, for a missing scene and for a fault inside the file.
// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedLoadTest,
    ::testing::Values(Refusal{"NotListed", "nowhere", 0, "\"nowhere\" is not on the build list"},
                      Refusal{"Empty", "", 0, "empty scene name"},
                      Refusal{"Path", "scenes/second", 0, "\"scenes/second\" is not on the build list"},
                      Refusal{"StepUp", "../second", 0, "\"../second\" is not on the build list"},
                      Refusal{"WrongCase", "Second", 0, "\"Second\" is not on the build list"},
                      Refusal{"NotMadeYet", "notmade", 0, "scene \"notmade\" is on the build list but not made yet"},
                      Refusal{"Broken", "broken", 0, "scenes/broken.json: /objects/0/components/0/type: unknown component type \"Nope\""},
                      Refusal{"IndexPastTheEnd", nullptr, 6, "build index 6 is not on the build list"},
                      Refusal{"NegativeIndex", nullptr, -1, "build index -1 is not on the build list"}),
    [](const auto& info) { return info.param.label; });

TEST_F(SceneLoadTest, QuitEndsTheRunAtTheEndOfTheFrame) {
    start("order");
    testing::setMomentHook([](Component& c, std::string_view moment) {
        // The load is asked for after the quit in the same update, so it would win if the engine
        // handled requests without looking at the quit first.
        if (c.sceneObject().name == "A" && moment == "update" && Time::frameNumber() == 2) {
            App::quit();
            Scenes::load("second");
        }
    });
    frames(2, 0.02f);
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_EQ(journalOf("B").back(), "gui") << "the frame ran to its end";
    EXPECT_EQ(scene().name(), "order") << "no load after quit";
    journal().clear();
    frame(0.02f);
    EXPECT_TRUE(journal().empty()) << "no moments after quit";
}

TEST_F(SceneLoadTest, LoadSceneRefusesWithTheReasonAndKeepsTheCurrent) {
    start("order");
    // These calls skip the request queue: the three names cover a listed scene that is not made,
    // one that fails to build and one that is not listed.
    for (const char* name : {"notmade", "broken", "nowhere"}) {
        DataErrors errors;
        EXPECT_FALSE(collect(engine_->loadScene(name), errors)) << name;
        EXPECT_FALSE(errors.empty()) << name;
        EXPECT_EQ(scene().name(), "order");
    }
    // No frame has run, so the one entry from start must still be alone; a torn down or rebuilt
    // scene would have added more.
    EXPECT_TRUE(journalOf("A") == Strings{"created"});
}
}  // namespace
}  // namespace tarla
