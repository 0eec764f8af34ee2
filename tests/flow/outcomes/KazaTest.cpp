/*
 * Drives the vehicle's trigger handling in a scene built in code and checks what one touch leaves
 * behind: panels, frozen body, level key, advert requests. The fixture wires kaza to its panels
 * and body, starts the scene, and then touch() hands it tagged objects directly, so positions play
 * no part. Preferences and the advert count carry on when the table test replaces its scene. That
 * test therefore zeroes the keys and compares counts as differences.
 */
#include <optional>
#include "SceneFixture.h"
#include "flow/LevelFinish.h"
#include "flow/kaza.h"
#include "flow/reklamgofin.h"
#include "flow/reklamkaza.h"
#include "shared/Advertising.h"
#include "shared/Prefs.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/ui/Panel.h"

namespace tarla {
namespace {
using testing::SceneFixture;

// A vehicle with kaza, the three panels, a tarpaulin and an advertising component; triggers are
// delivered the way the physics world delivers them.
class KazaTest : public SceneFixture {
protected:
    // The types must be registered before build() adds components under these names.
    // SceneFixture's constructor has already registered the flow components.
    KazaTest() {
        registerPhysicsComponents(registry);
        registry.add<Panel>("Panel");
        registry.add<Advertising>("Advertising");
        build();
    }

    // Kept apart from the constructor so that a test can call it again after newScene(). It
    // reassigns each pointer of the fixture, since the old ones lead into the destroyed scene. The
    // references of kaza are set before start(), so its first frames run on a wired component.
    void build() {
        hud = &panel("HudPanel");
        crash = &panel("CrashPanel");
        finish = &panel("FinishPanel");
        add<Advertising>(scene->createObject("Adverts", nullptr), "Advertising");
        vehicle = &scene->createObject("Vehicle", nullptr);
        vehicle->tag = "Player";
        body = &add<Rigidbody>(*vehicle, "Rigidbody");
        add<BoxCollider>(*vehicle, "BoxCollider");
        branda = &scene->createObject("branda", vehicle);
        k = &add<kaza>(*vehicle, "kaza");
        k->hudcanvas = hud;
        k->kazacanvas = crash;
        k->finishcanvas = finish;
        k->rb = body;
        k->branda = branda;
        auto& lf = add<LevelFinish>(scene->createObject("Finish", nullptr), "LevelFinish");
        lf.finishcanvas = finish;
        scene->start();
        scene->runFirstFrames();
    }

    Panel& panel(const char* name) { return add<Panel>(scene->createObject(name, nullptr), "Panel"); }

    // Something tagged `tag` touches the vehicle.
    void touch(const std::string& tag) {
        SceneObject& o = scene->createObject("Touched", nullptr);
        o.tag = tag;
        auto& box = add<BoxCollider>(o, "BoxCollider");
        box.triggerVolume = true;
        // The scene is already started when this object is made, so it is activated by hand.
        scene->activate(o);
        // The last argument true means entering; the vehicle is the receiver and the box is what
        // it met.
        scene->deliverTrigger(*vehicle, box, true);
    }

    Panel *hud, *crash, *finish;
    SceneObject *vehicle, *branda;
    Rigidbody* body;
    kaza* k;
};

// Expected state after a single touch; the table's rows fill the members in this order. frozen
// stands for two things at once, a kinematic body and collisions switched off, and adverts is the
// number of requests that one touch adds.
struct Outcome {
    std::string tag;
    std::optional<std::string> unlocks;  // key written with 1
    bool hudShown, crashShown, finishShown, frozen;
    int adverts;
    bool brandaActive;
};

TEST_F(KazaTest, StartsWithTheCrashAndFinishPanelsHidden) {
    EXPECT_TRUE(hud->enabled);
    EXPECT_FALSE(crash->enabled);
    EXPECT_FALSE(finish->enabled);
}

TEST_F(KazaTest, EveryTagHasItsOutcome) {
    // The rows sit on the edges of the ranges: branda is hidden at level14 but stays at level15,
    // an advert is requested at level16 but not at level17, and level26 unlocks nothing. "Level3"
    // with a capital has no effect, so the match is case-sensitive.
    const Outcome table[] = {
        {"kaza", std::nullopt, false, true, false, true, 0, true},
        {"level1", "level2", false, false, true, true, 1, false},
        {"level4", "level5", false, false, true, true, 1, false},
        {"level14", "level15", false, false, true, true, 1, false},
        {"level15", "level16", false, false, true, true, 1, true},
        {"level16", "level17", false, false, true, true, 1, true},
        {"level17", "level18", false, false, true, true, 0, true},
        {"level24", "level25", false, false, true, true, 0, true},
        {"level25", "level26", false, false, true, true, 0, true},
        {"level26", std::nullopt, true, false, false, false, 0, true},
        {"Level3", std::nullopt, true, false, false, false, 0, true},
        {"", std::nullopt, true, false, false, false, 0, true},
        {"Player", std::nullopt, true, false, false, false, 0, true},
    };
    for (const Outcome& o : table) {
        SCOPED_TRACE("tag \"" + o.tag + "\"");
        newScene();
        build();
        // Without this the unlock of an earlier row would still read 1: the level1 row leaves
        // level2 set.
        for (int n = 2; n <= 26; ++n) Prefs::writeInt("level" + std::to_string(n), 0);
        const int advertsBefore = Advertising::requestCount();
        touch(o.tag);
        EXPECT_EQ(hud->enabled, o.hudShown);
        EXPECT_EQ(crash->enabled, o.crashShown);
        EXPECT_EQ(finish->enabled, o.finishShown);
        EXPECT_EQ(body->kinematic, o.frozen);
        EXPECT_EQ(body->detectCollisions, !o.frozen);
        EXPECT_EQ(Advertising::requestCount() - advertsBefore, o.adverts);
        EXPECT_EQ(branda->activeFlag(), o.brandaActive);
        for (int n = 2; n <= 26; ++n) {
            const std::string key = "level" + std::to_string(n);
            // The condition groups as (unlocks present and equal to key) ? 1 : 0. For "level4" the
            // key level5 must read 1 and the others 0; for a row without an unlock all of them
            // must read 0. This also catches a touch that writes a wrong key.
            EXPECT_EQ(Prefs::readInt(key), o.unlocks && *o.unlocks == key ? 1 : 0) << key;
        }
    }
}

// A crash does not stop later triggers from being handled: the finish still shows its panel and
// writes the next level's key.
TEST_F(KazaTest, ACrashAndAFinishInOneDriveShowBothPanels) {
    touch("kaza");
    touch("level5");
    EXPECT_TRUE(crash->enabled);
    EXPECT_TRUE(finish->enabled);
    EXPECT_EQ(Prefs::readInt("level6"), 1);
}

TEST_F(KazaTest, AdvertPointsAskForAdverts) {
    auto& any = add<reklamgofin>(scene->createObject("AnyPoint", nullptr), "reklamgofin");
    auto& obstacles = add<reklamkaza>(scene->createObject("ObstaclePoint", nullptr), "reklamkaza");
    scene->activate(any.sceneObject());
    scene->activate(obstacles.sceneObject());
    // Gives the requests added by one entry, so the expectations below do not depend on their
    // order. A reklamgofin point asks whatever the tag, even an empty one, while reklamkaza asks
    // for "kaza" and ignores "Player".
    auto enter = [&](Component& point, const char* tag) {
        SceneObject& o = scene->createObject("Visitor", nullptr);
        o.tag = tag;
        auto& box = add<BoxCollider>(o, "BoxCollider");
        scene->activate(o);
        const int before = Advertising::requestCount();
        scene->deliverTrigger(point.sceneObject(), box, true);
        return Advertising::requestCount() - before;
    };
    EXPECT_EQ(enter(any, "Player"), 1);
    EXPECT_EQ(enter(any, ""), 1);
    EXPECT_EQ(enter(obstacles, "kaza"), 1);
    EXPECT_EQ(enter(obstacles, "Player"), 0);
}
}  // namespace
}  // namespace tarla
