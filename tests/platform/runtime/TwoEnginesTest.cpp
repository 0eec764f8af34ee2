// Two engines in one process, taking turns frame by frame: each one's clock, input, screen,
// scene requests, pause, store and live cameras stay its own.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include "TestComponents.h"
#include "TestData.h"
#include "platform/runtime/Engine.h"
#include "shared/Camera.h"
#include "shared/Game.h"
#include "shared/Input.h"
#include "shared/engine/LogBuffer.h"
#include "shared/Prefs.h"
#include "shared/Random.h"
#include "shared/Settings.h"
#include "shared/Scene.h"
#include "shared/Scenes.h"
#include "shared/Screen.h"
#include "shared/Time.h"
#include "Collect.h"

namespace tarla::testing {
namespace {
// What the components of one scene saw in their last update.
struct Seen {
    int updates = 0;
    float frameTime = 0.0f;
    int frameNumber = 0;
    int width = 0;
    std::string current;
    bool spacePressed = false;
    size_t cameras = 0;
    int score = 0;
    float volume = 0.0f;
    // Negative means nothing drawn yet, since the hook asks for numbers from 0 upwards.
    int firstDraw = -1;  // the scene's first random number
};

class TwoEnginesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        resetJournal();
        // The hook holds this fixture's address, so TearDown has to drop it before the fixture
        // goes. It reads through static calls during a frame and files the values under the
        // scene's name, which is what tells the two engines apart.
        setMomentHook([this](Component& c, std::string_view moment) {
            if (moment != "update") return;
            Seen& s = seen[c.sceneObject().scene().name()];
            s.updates += 1;
            s.frameTime = Time::frameTime();
            s.frameNumber = Time::frameNumber();
            s.width = Screen::pixelWidth();
            s.current = Scenes::currentName();
            s.spacePressed = Input::keyPressed(Key::Space);
            s.cameras = Camera::all().size();
            s.score = Prefs::readInt("score");
            s.volume = Settings::get().volume;
            // Drawn once per scene name, so later frames keep the first number.
            if (s.firstDraw < 0) s.firstDraw = Random::between(0, 1 << 30);
        });
        // Window size and scene differ between the two, so a value read from the wrong engine
        // shows up in the checks.
        a = make({800, 600}, "order");
        b = make({640, 480}, "second");
    }
    void TearDown() override {
        // The engines go first, so moments recorded while they shut down are cleared as well.
        a.reset();
        b.reset();
        resetJournal();
    }

    std::unique_ptr<Engine> make(ivec2 window, const std::string& scene) {
        EngineConfig config;
        config.assetsRoot = testData("runtime/assets");
        config.windowSize = window;
        auto engine = std::make_unique<Engine>(config);
        registerTestComponents(engine->registry());
        DataErrors errors;
        // The && skips loading the scene when init fails. A failure is reported here, but the
        // engine is still returned.
        EXPECT_TRUE(collect(engine->init(), errors) && collect(engine->loadScene(scene), errors));
        return engine;
    }

    std::map<std::string, Seen> seen;
    std::unique_ptr<Engine> a, b;
};

TEST_F(TwoEnginesTest, EachFrameReadsItsOwnEngine) {
    a->frame(0.1f, 0.1f);
    b->frame(0.05f, 0.05f);
    // a runs again after b, so its values are read when b was the last engine to have had a turn.
    a->frame(0.1f, 0.1f);

    const Seen& order = seen["order"];
    EXPECT_FLOAT_EQ(order.frameTime, 0.1f);
    EXPECT_EQ(order.frameNumber, 2);
    EXPECT_EQ(order.width, 800);
    EXPECT_EQ(order.current, "order");
    EXPECT_EQ(order.cameras, 1u);
    const Seen& second = seen["second"];
    EXPECT_FLOAT_EQ(second.frameTime, 0.05f);
    EXPECT_EQ(second.frameNumber, 1);
    EXPECT_EQ(second.width, 640);
    EXPECT_EQ(second.current, "second");
    EXPECT_EQ(second.cameras, 0u);
    // Two frames of 0.1 add up to 0.2 for a, and b's single frame gives 0.05.
    EXPECT_FLOAT_EQ(a->context().time.gameTime, 0.2f);
    EXPECT_FLOAT_EQ(b->context().time.gameTime, 0.05f);
}

TEST_F(TwoEnginesTest, InputPauseAndStoreStayWithTheirEngine) {
    a->context().input.keyEvent(Key::Space, true);
    // Pausing holds the game clock but not the updates: the hook still sees Space in the paused
    // frame, while gameTime stays at 0.
    a->context().paused = true;
    a->frame(0.1f, 0.1f);
    b->frame(0.1f, 0.1f);
    EXPECT_TRUE(seen["order"].spacePressed);
    EXPECT_FALSE(seen["second"].spacePressed);
    EXPECT_FLOAT_EQ(a->context().time.gameTime, 0.0f);
    EXPECT_FLOAT_EQ(b->context().time.gameTime, 0.1f);

    {
        // No frame is running here, so this scope picks the engine that the static Prefs call acts
        // on. It ends with the block, before either engine runs again.
        EngineContext::Use use(a->context());
        Prefs::writeInt("score", 7);
    }
    a->frame(0.1f, 0.1f);
    b->frame(0.1f, 0.1f);
    EXPECT_EQ(seen["order"].score, 7);
    EXPECT_EQ(seen["second"].score, 0);
}

TEST_F(TwoEnginesTest, SettingsAndRandomNumbersAreEachEnginesOwn) {
    {
        EngineContext::Use use(a->context());
        GameSettings s = Settings::get();
        s.volume = 0.25f;
        Settings::set(s);
        // These draws move a's sequence on, so the number the hook draws later is not the first of
        // that sequence.
        for (int i = 0; i < 5; ++i) Random::between(0, 10);
    }
    a->frame(0.1f, 0.1f);
    b->frame(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(seen["order"].volume, 0.25f);
    EXPECT_FLOAT_EQ(seen["second"].volume, GameSettings{}.volume);
    // b's numbers start where every engine's do, whatever a drew before.
    {
        EngineContext fresh;
        EngineContext::Use use(fresh);
        // The range has to equal the one in the hook, or the two first draws could not be
        // compared.
        EXPECT_EQ(seen["second"].firstDraw, Random::between(0, 1 << 30));
    }
    EXPECT_NE(seen["order"].firstDraw, seen["second"].firstDraw);
}

TEST_F(TwoEnginesTest, SceneRequestsAndEndsAreOwnedByEachEngine) {
    // Asked for from inside b's frame: only b changes scene, at the end of its frame.
    setMomentHook([](Component& c, std::string_view moment) {
        // The static call carries no engine; it reaches the one whose frame is running, which is b
        // when the scene is "second".
        if (moment == "update" && c.sceneObject().scene().name() == "second") Scenes::load("lifecycle");
    });
    a->frame(0.1f, 0.1f);
    b->frame(0.1f, 0.1f);
    EXPECT_EQ(a->scene()->name(), "order");
    EXPECT_EQ(b->scene()->name(), "lifecycle");
    // a's frame came before the request, so its scene name alone would not reveal a request that
    // had landed there; the pending flag does.
    EXPECT_FALSE(a->context().scenes.loadPending);

    // One engine going leaves the other one running.
    a.reset();
    setMomentHook(nullptr);
    b->frame(0.1f, 0.1f);
    // One frame before the scene change and one after: the count carries on across scenes.
    EXPECT_EQ(b->context().time.frameNumber, 2);
    EXPECT_EQ(b->scene()->name(), "lifecycle");
    EXPECT_FALSE(b->quitRequested());
}
}  // namespace
}  // namespace tarla::testing
