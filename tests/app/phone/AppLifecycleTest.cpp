// The phone's lifecycle events, pushed into SDL's event queue as the system's are: the event
// watch answers each before SDL_PushEvent returns, as it must on Android.
#include <SDL.h>
#include <cstdlib>
#include <memory>
#include "GameOnGpu.h"
#include "app/AppLifecycle.h"
#include "flow/PauseMenu.h"
#include "platform/audio/AudioSystem.h"
#include "shared/Game.h"
#include "shared/Prefs.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/GpuDevice.h"
#include "shared/ui/Panel.h"

namespace tarla::test {
namespace {
// Sends the phone's background, foreground, low-memory and terminate events to a running game and
// checks what each one changes. A test loads a scene, runs a few frames, sends an event and then
// looks at the store file, the sound, the pause state or the log, mostly before another frame
// runs, so the effect must come from the event's own answer. SDL's event subsystem and the sound
// come up before the AppLifecycle that works with them, and go down after it.
class AppLifecycleTest : public GameOnGpu {
protected:
    void SetUp() override {
        GameOnGpu::SetUp();
        // A failed ASSERT leaves only the function it stands in, so without this check the set-up
        // would go on and dereference an engine that was never made.
        if (HasFatalFailure()) return;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ::setenv("ALSOFT_DRIVERS", "null", 1);  // OpenAL's device that plays into nothing
        // OpenAL reads the driver choice when it starts, so the variable has to be set before this
        // line. With it the test needs no sound card.
        audio = std::make_unique<AudioSystem>(AudioOptions{});
        ASSERT_EQ(audio->mode(), AudioMode::Sound) << "OpenAL's null device";
        lifecycle = std::make_unique<AppLifecycle>(*engine, audio.get());
    }
    void TearDown() override {
        // The reverse of SetUp: the lifecycle was given the engine and the audio, so it goes while
        // both still exist. The engine goes last, in the base class.
        lifecycle.reset();
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        GameOnGpu::TearDown();
    }
    // As the system sends it: through SDL's queue, answered by the watch on the way in.
    static void send(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // SDL runs its event watches inside this call, and 1 means the event was also queued. The
        // answer is therefore complete when the call returns.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The watch has already answered, so the queued copy is dropped and cannot be met a second
        // time by a later poll.
        SDL_FlushEvent(type);
    }
    // A change the game makes between frames, as a button press does.
    void write(const char* key, int value) {
        // Prefs and Game are called through static functions that name no engine, so this engine's
        // context is put in use for the length of the scope.
        const EngineContext::Use use(engine->context());
        Prefs::writeInt(key, value);
    }
    bool paused() {
        const EngineContext::Use use(engine->context());
        return Game::isPaused();
    }
    // The panel of the first PauseMenu found in the scene, or null when no object has one, which
    // is why the test asserts on it before using it.
    Panel* pausePanel() {
        for (const auto& object : engine->scene()->objects())
            if (auto* menu = object->findComponent<PauseMenu>()) return menu->pausePanel;
        return nullptr;
    }
    static bool logged(const std::string& part) {
        for (const Log::Line& line : Log::lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<AppLifecycle> lifecycle;
};

TEST_F(AppLifecycleTest, TheBackgroundPausesSilencesAndSavesAndComingBackWaitsInThePausePanel) {
    load("level8");
    frames(3);
    ASSERT_NE(pausePanel(), nullptr);
    ASSERT_FALSE(pausePanel()->enabled);
    ASSERT_FALSE(paused());
    write("level9", 1);
    // The baseline for the check after the event: no frame runs until the end of this test, so
    // only the event can bring the 1 to disk.
    ASSERT_EQ(onDisk("level9"), 0) << "a change between frames waits for the next frame's save";

    send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(onDisk("level9"), 1) << "durable before the event was answered";
    EXPECT_TRUE(paused());
    EXPECT_TRUE(audio->suspended());
    EXPECT_TRUE(lifecycle->inBackground());
    // The system sends two events for one move to the background; the second must leave the state
    // as the first set it.
    send(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(lifecycle->inBackground());

    send(SDL_APP_WILLENTERFOREGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(lifecycle->inBackground());
    EXPECT_FALSE(audio->suspended());
    EXPECT_TRUE(paused()) << "the player resumes, not the system";
    // The pause flag is checked straight after the events, the panel only after a frame, which
    // gives the scene's scripts their turn.
    frames(1);
    EXPECT_TRUE(pausePanel()->enabled);
}

TEST_F(AppLifecycleTest, AChangeMadeInTheBackgroundIsSavedWhenTheSystemEndsTheApp) {
    load("menu");
    frames(2);
    send(SDL_APP_WILLENTERBACKGROUND);
    // Written after the background event's save, so that save cannot have covered it. Only the
    // terminating event is left to put it on disk.
    write("level4", 1);
    send(SDL_APP_TERMINATING);
    EXPECT_EQ(onDisk("level4"), 1);
    EXPECT_TRUE(lifecycle->terminating());
    EXPECT_TRUE(engine->quitRequested()) << "the run ends through its normal exit";
}

TEST_F(AppLifecycleTest, LowMemoryLetsGoOfIdleRenderTexturesAndKeptFilesAndTheGameGoesOn) {
    load("level12");
    frames(3);
    RenderTexturePool& pool = render::gpu().temporaries();
    RenderTexture* held = pool.get({64, 64, 0, TextureFormat::RGBA8});
    RenderTexture* idle = pool.get({128, 128, 16, TextureFormat::RGBA8});
    // Creating both gives them real GL objects, so letting go of the idle one shows in the
    // renderer's count.
    ASSERT_TRUE(held->create() && idle->create());
    ASSERT_TRUE(pool.release(idle));
    // Counted after the release, so that a drop further down comes from the event and not from
    // handing the texture back.
    const int liveBefore = renderer->liveGlObjects();

    send(SDL_APP_LOWMEMORY);
    EXPECT_EQ(pool.size(), pool.inUse()) << "no idle texture is left";
    EXPECT_GE(pool.inUse(), 1) << "the one in use stays";
    EXPECT_LT(renderer->liveGlObjects(), liveBefore) << "the idle texture's GL objects are gone";
    EXPECT_TRUE(logged("app: low memory")) << "the line says what was let go";
    ASSERT_TRUE(pool.release(held));

    frames(3);
    load("level12");  // the prefab files are read again
    frames(2);
    EXPECT_NE(engine->scene()->find("SnowCamera"), nullptr);
}

TEST_F(AppLifecycleTest, OtherEventsAreLeftToTheWindowsLoop) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False means the event was not taken and the caller still has to deal with it; true means it
    // was answered here.
    EXPECT_FALSE(lifecycle->handle(key));
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    EXPECT_TRUE(lifecycle->handle(low));
}
}  // namespace
}  // namespace tarla::test
