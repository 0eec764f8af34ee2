// Timed sequences: resumed after their wait in game time, paused while their object is inactive,
// ended with their scene.
#include <gtest/gtest.h>
#include "EngineFixture.h"
#include "shared/Routine.h"
#include "shared/Scenes.h"
#include "shared/Time.h"

namespace tarla {
namespace {
using Strings = std::vector<std::string>;

// Writes "<mark>@<frame>" after each wait.
Routine waits(Strings& out, std::vector<float> seconds, std::string mark) {
    // The list and the mark are parameters by value, so they live in the coroutine's frame across
    // the waits. `out` is only a reference and must outlive the sequence.
    for (float s : seconds) {
        co_await WaitGameTime{s};
        out.push_back(mark + "@" + std::to_string(Time::frameNumber()));
    }
}

// Counts its own end, however it comes.
struct EndCounter {
    int* ends;
    ~EndCounter() { ++*ends; }
};
Routine waitsLong(int& ends, bool& resumed) {
    // A local of the coroutine, so it is destroyed both when the body runs to its end and when the
    // suspended frame is freed. `resumed` tells the two apart.
    EndCounter counter{&ends};
    co_await WaitGameTime{100.0f};
    resumed = true;
}

class RoutineTest : public testing::EngineTest {
protected:
    Component& owner(const std::string& path) { return *object(path).components()[0]; }
    // Fresh for each test, since gtest builds a new fixture every time.
    Strings marks_;
};

TEST_F(RoutineTest, ResumesOnceItsGameTimeHasPassedNotBefore) {
    start("lifecycle");
    frame(0.25f);  // time 0.25
    // Each wait counts from the resume before it: started at 0.25, due at 0.75 (frame 3), 1.0
    // (frame 4) and 2.0 (frame 8). Quarters add up exactly in binary, so no rounding shifts a
    // frame.
    owner("Awake").startRoutine(waits(marks_, {0.5f, 0.25f, 1.0f}, "a"));
    EXPECT_EQ(engine_->scene()->routineCount(), 1u);
    frame(0.25f);  // 0.5
    EXPECT_TRUE(marks_.empty()) << "half of its wait";
    frames(5, 0.25f);  // 0.75 ... 1.75
    EXPECT_EQ(marks_, (Strings{"a@3", "a@4"}));
    frame(0.25f);  // 2.0
    EXPECT_EQ(marks_, (Strings{"a@3", "a@4", "a@8"}));
    EXPECT_EQ(engine_->scene()->routineCount(), 0u) << "a finished sequence is dropped";
}

TEST_F(RoutineTest, WaitsAreGameTimeAtTheGamesFrameRate) {
    start("lifecycle");
    frame(1.0f / 60.0f);
    // Started after frame 1; 1.2 s at 60 frames a second is 72 frames, so it is due in frame 73.
    owner("Awake").startRoutine(waits(marks_, {1.2f}, "engine"));
    frames(71, 1.0f / 60.0f);
    EXPECT_TRUE(marks_.empty()) << "71 frames are less than 1.2 s";
    // Runs to frame 74, one more than needed; the mark still has to say 73.
    frames(2, 1.0f / 60.0f);
    EXPECT_EQ(marks_, Strings{"engine@73"}) << "72 frames of 1/60 s after its start";
}

TEST_F(RoutineTest, ZeroWaitStartedDuringUpdateResumesNextFrame) {
    // A wait of 0 seconds waits until the next frame (Routine.h), wherever the sequence started.
    start("lifecycle");
    testing::setMomentHook([&](Component& c, std::string_view moment) {
        // The frame check keeps later updates from starting further sequences.
        if (c.sceneObject().name == "Awake" && moment == "update" && Time::frameNumber() == 2)
            c.startRoutine(waits(marks_, {0.0f, 0.0f}, "z"));
    });
    frames(4, 0.25f);
    EXPECT_EQ(marks_, (Strings{"z@3", "z@4"}));
}

TEST_F(RoutineTest, RoutineStartedFromTheTestResumesInTheNextFrame) {
    start("lifecycle");
    frame(0.25f);
    owner("Awake").startRoutine(waits(marks_, {0.0f}, "n"));
    frame(0.25f);
    EXPECT_EQ(marks_, Strings{"n@2"});
}

TEST_F(RoutineTest, PausesWhileItsObjectIsInactive) {
    start("lifecycle");
    object("Sleeper").setActive(true);
    frame(0.25f);
    // Started at 0.25 while Dreamer is active, so it is due at 0.75, in frame 3. The pause covers
    // frames 2 to 9.
    owner("Sleeper/Dreamer").startRoutine(waits(marks_, {0.5f}, "d"));
    object("Sleeper").setActive(false);  // the parent: Dreamer is inactive in the hierarchy
    frames(8, 0.25f);
    EXPECT_TRUE(marks_.empty()) << "paused while inactive, even long past its time";
    object("Sleeper").setActive(true);
    frame(0.25f);
    EXPECT_EQ(marks_, Strings{"d@10"}) << "its time has passed: resumes at the first frame it is active again";
}

TEST_F(RoutineTest, KeepsRunningWhileOnlyItsComponentIsDisabled) {
    start("lifecycle");
    frame(0.25f);
    Component& c = owner("Awake");
    c.startRoutine(waits(marks_, {0.25f}, "w"));
    c.enabled = false;
    frame(0.25f);
    EXPECT_EQ(marks_, Strings{"w@2"});
}

TEST_F(RoutineTest, EndsWithItsSceneWithoutResuming) {
    int ends = 0;
    bool resumed = false;
    start("lifecycle");
    frame(0.25f);
    owner("Awake").startRoutine(waitsLong(ends, resumed));
    EXPECT_EQ(ends, 0);
    Scenes::load("second");
    frame(0.25f);
    EXPECT_EQ(ends, 1) << "the sequence's frame is freed with the old scene";
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine_->scene()->routineCount(), 0u);
    // 150 s of game time, past the 100 s wait: a sequence that had survived would resume here.
    frames(3, 50.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RoutineTest, EndsWithTheEngine) {
    int ends = 0;
    bool resumed = false;
    start("lifecycle");
    owner("Awake").startRoutine(waitsLong(ends, resumed));
    // No frame has run since the start, so an end counted here also shows that startRoutine itself
    // ran the body up to its first wait.
    engine_.reset();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsEndsAtOnce) {
    start("lifecycle");
    // With no seconds to loop over, the body reaches no co_await and finishes inside startRoutine.
    owner("Awake").startRoutine(waits(marks_, {}, "none"));
    EXPECT_EQ(engine_->scene()->routineCount(), 0u);
}
}  // namespace
}  // namespace tarla
