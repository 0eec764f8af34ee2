/*
 * Checks that levelchange activates the groups whose selection flag in the preferences is 1 and
 * leaves the rest as authored. The flags must be written before build(), which starts the scene
 * and runs its first frames. Preferences outlast a scene, so each case clears the selection first.
 */
#include "SceneFixture.h"
#include "flow/LevelKilitSistemi.h"
#include "flow/ProgressKeys.h"
#include "flow/levelchange.h"
#include "shared/Prefs.h"

namespace tarla {
namespace {
using testing::SceneFixture;

// A scene with ten inactive groups (one authored active when asked) and the switch.
class LevelChangeTest : public SceneFixture {
protected:
    // The default 0 matches no group, as they are numbered from 1; 7 leaves the seventh active.
    void build(int authoredActive = 0) {
        auto& holder = scene->createObject("World", nullptr);
        auto& sw = add<levelchange>(holder, "levelchange");
        const FieldInfo* fields[10];
        for (int n = 1; n <= 10; ++n) {
            SceneObject& g = scene->createObject("Level" + std::to_string(n) + "Objects", nullptr);
            g.setActiveFlag(n == authoredActive);
            groups.push_back(&g);
            fields[n - 1] = sw.type().findField("level" + std::to_string(n) + "objects");
            // The member is reached by its name: level3objects is found through the type, and its
            // address within sw receives the third group.
            ASSERT_NE(fields[n - 1], nullptr);
            *static_cast<SceneObject**>(fields[n - 1]->address(sw)) = &g;
        }
        scene->start();
        scene->runFirstFrames();
    }
    std::vector<int> activeGroups() const {
        std::vector<int> out;
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i]->activeFlag()) out.push_back(int(i) + 1);
        return out;
    }
    static void clearSelection() { progress::writeSelection(""); }
    std::vector<SceneObject*> groups;
};

struct Case {
    const char* name;
    std::vector<std::string> flagsSetToOne;
    int authoredActive;
    std::vector<int> expected;
};

TEST_F(LevelChangeTest, ActivatesTheGroupsWhoseSelectionFlagReadsOne) {
    // level12 names no group here and must change nothing; in the row with 7, the authored group
    // stays on beside the selected 2.
    const Case cases[] = {
        {"level 3 selected", {"level3on"}, 0, {3}},
        {"nothing selected", {}, 0, {}},
        {"level 12 selected", {"level12on"}, 0, {}},
        {"vehicle selected", {"levelbmwon"}, 0, {}},
        {"authored active stays", {"level2on"}, 7, {2, 7}},
        {"hand-edited store with two flags", {"level1on", "level10on"}, 0, {1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearSelection();
        for (auto& key : c.flagsSetToOne) Prefs::writeInt(key, 1);
        newScene();
        // These pointers lead into the scene just destroyed, and build() appends ten new ones.
        groups.clear();
        build(c.authoredActive);
        EXPECT_EQ(activeGroups(), c.expected);
    }
}

TEST_F(LevelChangeTest, AFlagOfTwoDoesNotCount) {
    clearSelection();
    // The flag must equal one; being non-zero is not enough.
    Prefs::writeInt("level4on", 2);
    build();
    EXPECT_TRUE(activeGroups().empty());
}
}  // namespace
}  // namespace tarla
