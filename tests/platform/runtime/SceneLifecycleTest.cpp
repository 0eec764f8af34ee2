// When components are created, get their first frame, run and are destroyed: inactive objects,
// disabled components, scene replacement.
#include <gtest/gtest.h>
#include <algorithm>
#include "EngineFixture.h"
#include "shared/Scenes.h"
#include "shared/Time.h"

namespace tarla {
namespace {
using testing::journal;
using testing::journalOf;
using Strings = std::vector<std::string>;

// Runs the "lifecycle" scene frame by frame and compares the journal its components write with the
// moments they should have had. A test starts the scene, changes objects or components between
// frames or from a moment hook, and then reads the journal by object name. Entries pile up during
// a test, so a test that cares only about later moments clears the journal first; where it does
// not, the entries from loading or activation still head the list.
size_t count(const Strings& s, const std::string& what) { return size_t(std::count(s.begin(), s.end(), what)); }

// Whatever else happened: created once, first frame once, before any update.
void expectCreatedThenFirstFrameBeforeUpdates(const std::string& name) {
    const Strings j = journalOf(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(count(j, "created"), 1u);
    EXPECT_EQ(count(j, "firstFrame"), 1u);
    const auto created = std::find(j.begin(), j.end(), "created");
    const auto first = std::find(j.begin(), j.end(), "firstFrame");
    const auto update = std::find(j.begin(), j.end(), "update");
    EXPECT_LT(created, first);
    EXPECT_LT(first, update) << "firstFrame must come before the first update";
    // A missing entry makes std::find return end(), and end() also counts as "later" in the check
    // above. This line makes sure an update really happened.
    EXPECT_NE(update, j.end());
}

class SceneLifecycleTest : public testing::EngineTest {};

TEST_F(SceneLifecycleTest, ComponentsOfInactiveObjectsWaitUntilActivated) {
    start("lifecycle");
    frames(2, 0.02f);
    // created and firstFrame come once, then each 0.02 s frame adds its four moments, one physics
    // step among them: 2 + 2 * 4 = 10 entries.
    EXPECT_EQ(journalOf("Awake"), (Strings{"created", "firstFrame", "physicsStep", "update", "afterUpdate", "gui",
                                            "physicsStep", "update", "afterUpdate", "gui"}));
    EXPECT_TRUE(journalOf("Sleeper").empty());
    EXPECT_TRUE(journalOf("Dreamer").empty()) << "under an inactive parent";

    object("Sleeper").setActive(true);
    // No frame has run since setActive, so this entry can only come from the call itself;
    // firstFrame waits for the next frame.
    EXPECT_EQ(journalOf("Sleeper"), Strings{"created"}) << "created at once";
    EXPECT_EQ(journalOf("Dreamer"), Strings{"created"}) << "children active in the hierarchy too";
    EXPECT_TRUE(journalOf("Napper").empty()) << "an inactive child stays asleep";

    frame(0.02f);
    EXPECT_EQ(journalOf("Sleeper"), (Strings{"created", "firstFrame", "physicsStep", "update", "afterUpdate", "gui"}));
    EXPECT_EQ(journalOf("Dreamer"), (Strings{"created", "firstFrame", "physicsStep", "update", "afterUpdate", "gui"}));

    object("Sleeper/Napper").setActive(true);
    frame(0.02f);
    expectCreatedThenFirstFrameBeforeUpdates("Napper");
}

TEST_F(SceneLifecycleTest, DeactivatedObjectsPauseAndComeBackWithoutASecondStart) {
    start("lifecycle");
    object("Sleeper").setActive(true);
    frame(0.02f);
    object("Sleeper").setActive(false);
    // Cleared after the deactivation, so the checks below cover only the three paused frames.
    journal().clear();
    frames(3, 0.02f);
    EXPECT_TRUE(journalOf("Sleeper").empty());
    EXPECT_TRUE(journalOf("Dreamer").empty()) << "inactive in the hierarchy";

    object("Sleeper").setActive(true);
    frame(0.02f);
    EXPECT_EQ(journalOf("Sleeper"), (Strings{"physicsStep", "update", "afterUpdate", "gui"}));
}

TEST_F(SceneLifecycleTest, ActivatedDuringAnUpdateGetsItsFirstFrameBeforeItsUpdate) {
    start("lifecycle");
    // The hook activates Sleeper in the middle of a frame, while Awake is updating. Frame 2 of
    // three leaves a later frame in which the first update can still arrive.
    testing::setMomentHook([&](Component& c, std::string_view moment) {
        if (c.sceneObject().name == "Awake" && moment == "update" && Time::frameNumber() == 2)
            object("Sleeper").setActive(true);
    });
    frames(3, 0.02f);
    // Only the order is checked, so Sleeper may get its first update in the activating frame or in
    // the next one.
    expectCreatedThenFirstFrameBeforeUpdates("Sleeper");
    expectCreatedThenFirstFrameBeforeUpdates("Dreamer");
}

TEST_F(SceneLifecycleTest, DisabledComponentWaitsForItsFirstFrameUntilEnabled) {
    start("lifecycle");
    frames(3, 0.02f);
    EXPECT_EQ(journalOf("Off"), Strings{"created"}) << "a disabled component is created but does not run";

    Component& off = *object("Off").components()[0];
    off.enabled = true;
    frame(0.02f);
    EXPECT_EQ(journalOf("Off"), (Strings{"created", "firstFrame", "physicsStep", "update", "afterUpdate", "gui"}));

    // One frame runs while the component is disabled, so the engine meets that state before it is
    // enabled again.
    off.enabled = false;
    frame(0.02f);
    off.enabled = true;
    journal().clear();
    frame(0.02f);
    EXPECT_EQ(journalOf("Off"), (Strings{"physicsStep", "update", "afterUpdate", "gui"})) << "no second first frame";
}

TEST_F(SceneLifecycleTest, SceneReplacementDestroysWhatWasCreatedInReverse) {
    start("lifecycle");
    object("Sleeper").setActive(true);
    frame(0.02f);
    journal().clear();
    Scenes::load("second");
    frame(0.02f);
    const Strings& j = journal();
    // The journal also holds the old scene's last frame, so the range is cut from the first
    // expected destruction to the new scene's first entry. Awake and Off were created at loading,
    // Sleeper and Dreamer on activation.
    const Strings destroyed(std::find(j.begin(), j.end(), "Dreamer.destroyed"), std::find(j.begin(), j.end(), "Next.created"));
    EXPECT_EQ(destroyed, (Strings{"Dreamer.destroyed", "Sleeper.destroyed", "Off.destroyed", "Awake.destroyed"}))
        << "reverse creation order; Napper was never created, so it is not destroyed; disabled Off was";
    EXPECT_TRUE(journalOf("Napper").empty());
    EXPECT_EQ(scene().name(), "second");
}

TEST_F(SceneLifecycleTest, EngineShutdownDestroysTheScene) {
    start("lifecycle");
    frame(0.02f);
    engine_.reset();
    // The journal outlives the engine, so it can still be read after the reset.
    EXPECT_EQ(count(journalOf("Awake"), "destroyed"), 1u);
    EXPECT_EQ(count(journalOf("Off"), "destroyed"), 1u);
}
}  // namespace
}  // namespace tarla
