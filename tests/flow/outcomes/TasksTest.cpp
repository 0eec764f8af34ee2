/*
 * Checks two kinds of task: a loading timer that counts while the vehicle is in a zone, and a
 * chain of markers that reveal one another. TasksTest supplies objects, tagged colliders and a way
 * to let frames pass; LoadingTest adds a wired yuklemescript. Triggers are delivered by hand and
 * time passes through run(), so a test controls both exactly. The counted seconds are read from,
 * and in one test written to, the field sayi.
 */
#include "SceneFixture.h"
#include "flow/gerison.h"
#include "flow/isaretilk.h"
#include "flow/meyveal.h"
#include "flow/yuklemescript.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/PhysicsComponents.h"

namespace tarla {
namespace {
using testing::SceneFixture;

class TasksTest : public SceneFixture {
protected:
    TasksTest() {
        registerPhysicsComponents(registry);
        registry.add<Animator>("Animator");
    }
    SceneObject& object(const char* name, bool active = true) {
        SceneObject& o = scene->createObject(name, nullptr);
        o.setActiveFlag(active);
        return o;
    }
    Collider& colliderTagged(const char* tag) {
        SceneObject& o = object("Other");
        o.tag = tag;
        return add<BoxCollider>(o, "BoxCollider");
    }
    // Frames of `dt` with one physics step after each, as at 50 frames a second.
    void run(float seconds, float dt = 0.02f) {
        // The bound stops slightly short because t gathers float error. For 0.2 s at 0.02 s, ten
        // frames are wanted; a sum landing just under 0.2 would otherwise let an eleventh run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) testing::runSceneFrame(*scene, dt, 1);
    }
};

class LoadingTest : public TasksTest {
protected:
    // What entering or completion should show starts inactive, the heap that completion hides
    // starts active, and the animator starts disabled, so each later check sees a real change. The
    // references are set before start().
    LoadingTest() {
        SceneObject& vehicle = object("Vehicle");
        load = &add<yuklemescript>(vehicle, "yuklemescript");
        load->bugdayakan = &object("Pouring", false);
        load->bugdaycube = &object("Heap");
        load->bugday = &object("Load", false);
        load->yuklemecanvas = &object("Loaded", false);
        load->ilkdonus = &object("FirstTurn", false);
        load->bugdaydoldur = &add<Animator>(object("Filling"), "Animator");
        load->bugdaydoldur->enabled = false;
        zone = &colliderTagged("yukleme");
        stranger = &colliderTagged("Player");
        scene->start();
    }
    void enter() { scene->deliverTrigger(load->sceneObject(), *zone, true); }
    void leave() { scene->deliverTrigger(load->sceneObject(), *zone, false); }
    // The first-turn object starts inactive and is switched on by completion, so its flag serves
    // as the sign.
    bool completed() const { return load->ilkdonus->activeFlag(); }

    yuklemescript* load;
    Collider *zone, *stranger;
};

TEST_F(LoadingTest, TimeInTheZoneAddsUpOverVisits) {
    enter();
    EXPECT_TRUE(load->bugdayakan->activeFlag());
    EXPECT_TRUE(load->bugday->activeFlag());
    EXPECT_TRUE(load->bugdaydoldur->enabled);
    run(6.0f);
    leave();
    EXPECT_FALSE(load->bugdayakan->activeFlag());
    EXPECT_FALSE(load->bugdaydoldur->enabled);
    EXPECT_TRUE(load->bugday->activeFlag());  // the load stays on the vehicle
    EXPECT_NEAR(load->sayi, 6.0f, 1e-3f);
    run(3.0f);  // outside: the timer waits
    EXPECT_NEAR(load->sayi, 6.0f, 1e-3f);
    enter();
    // 6.0 + 3.9 = 9.9 s is short of ten, and 0.2 s more passes it. Had the 3 s outside counted,
    // the sum would be 12.9 and the task would already be complete here.
    run(3.9f);
    EXPECT_FALSE(completed());
    run(0.2f);
    EXPECT_TRUE(completed());
    EXPECT_TRUE(load->yuklemecanvas->activeFlag());
    EXPECT_FALSE(load->bugdaycube->activeFlag());
    EXPECT_FALSE(load->bugdayakan->activeFlag());
    // Completion resets the timer, and the frames left in this run do not start it again although
    // the vehicle is still in the zone.
    EXPECT_EQ(load->sayi, 0.0f);
    EXPECT_TRUE(load->bugdaydoldur->enabled);  // completion leaves the animation alone
}

// Writes the timer directly to pin the limit: 9.99 does not complete, 10.0 does. No zone was
// entered, so the physics step looks at the time alone.
TEST_F(LoadingTest, CompletesOnThePhysicsStepAtExactlyTenSeconds) {
    load->sayi = 9.99f;
    scene->runPhysicsStep();
    EXPECT_FALSE(completed());
    load->sayi = 10.0f;
    scene->runPhysicsStep();
    EXPECT_TRUE(completed());
}

TEST_F(LoadingTest, StayingAfterCompletionDoesNothingMore) {
    enter();
    run(10.1f);
    ASSERT_TRUE(completed());
    // Longer than a whole loading, so a timer that kept running would show up as a second count.
    run(15.0f);
    EXPECT_EQ(load->sayi, 0.0f);
    // Leaving and coming back starts the task again.
    leave();
    enter();
    run(5.0f);
    EXPECT_NEAR(load->sayi, 5.0f, 1e-3f);
}

TEST_F(LoadingTest, OtherTagsChangeNothing) {
    scene->deliverTrigger(load->sceneObject(), *stranger, true);
    // Runs past the ten seconds, so a timer wrongly started by this tag would also have completed.
    run(12.0f);
    EXPECT_EQ(load->sayi, 0.0f);
    EXPECT_FALSE(load->bugdayakan->activeFlag());
    EXPECT_FALSE(completed());
}

// Each object hides itself when triggered and activates the next: fruit, Marker1, Marker2. The
// collider has an empty tag, so the chain must not depend on who touches it. The fatal checks make
// sure that a marker was revealed before it is triggered in turn.
TEST_F(TasksTest, FruitAndMarkerChainsHideThemselvesAndShowTheNext) {
    auto& fruit = add<meyveal>(object("Fruit"), "meyveal");
    fruit.isaretvaredilcek = &object("Marker1", false);
    fruit.geriCanvas = &object("BackSign", false);
    fruit.aracmeyveler = &object("FruitLoad", false);
    auto& first = add<isaretilk>(*fruit.isaretvaredilcek, "isaretilk");
    first.isaretvaredilcek = &object("Marker2", false);
    add<gerison>(*first.isaretvaredilcek, "gerison");
    Collider& anything = colliderTagged("");
    scene->start();

    scene->deliverTrigger(fruit.sceneObject(), anything, true);
    EXPECT_FALSE(fruit.sceneObject().activeFlag());
    EXPECT_TRUE(fruit.geriCanvas->activeFlag());
    EXPECT_TRUE(fruit.aracmeyveler->activeFlag());
    ASSERT_TRUE(first.sceneObject().activeFlag());
    scene->deliverTrigger(first.sceneObject(), anything, true);
    EXPECT_FALSE(first.sceneObject().activeFlag());
    ASSERT_TRUE(first.isaretvaredilcek->activeFlag());
    scene->deliverTrigger(*first.isaretvaredilcek, anything, true);
    EXPECT_FALSE(first.isaretvaredilcek->activeFlag());
}
}  // namespace
}  // namespace tarla
