// With no audio server installed (muted, no device, logic-only runs) the game still sees the
// same sound clock: these run without any OpenAL at all.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include "AudioScene.h"
#include "TestClips.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"

namespace tarla::audiotest {
namespace {
class AudioSourceClock : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override { ASSERT_EQ(audioServer(), nullptr); }

    // A source on its own object, playing a half-second clip when the scene starts.
    AudioSource& playing(float pitch, bool loop) {
        AudioSource& s = audio.add<AudioSource>(audio.object("Car"));
        s.clip = clip.get();
        s.pitch = pitch;
        s.loop = loop;
        audio.start();
        return s;
    }

    std::unique_ptr<AudioClip> clip = toneClip(0.5f);
    AudioScene audio;
};

TEST_F(AudioSourceClock, AClipEndsAfterItsLengthOverThePitch) {
    // Frames of 1/64 s keep the sums exact.
    constexpr float dt = 1.0f / 64.0f;
    struct Case {
        float pitch;
        int framesPlaying;  // the frame play() is called in adds no time: none of it was heard yet
    };
    for (Case c : {Case{1.0f, 32}, Case{2.0f, 16}, Case{0.5f, 64}}) {
        SCOPED_TRACE(c.pitch);
        AudioScene scene;
        AudioSource& s = scene.add<AudioSource>(scene.object("Car"));
        s.clip = clip.get();
        s.pitch = c.pitch;
        scene.start();
        ASSERT_TRUE(s.isPlaying());
        scene.frames(c.framesPlaying, dt);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.5f - c.pitch * dt);
        scene.frames(1, dt);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_F(AudioSourceClock, ALoopKeepsPlayingAndWrapsItsTime) {
    AudioSource& s = playing(1.0f, true);
    audio.frames(1 + 45);  // 0.75 s into a 0.5 s clip
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    audio.frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceClock, PlayRestartsFromTheBeginning) {
    AudioSource& s = playing(1.0f, false);
    audio.frames(20);
    s.play();
    EXPECT_EQ(s.time(), 0.0f);
    audio.frames(30);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceClock, PlaysOnlyWhenItCan) {
    SceneObject& o = audio.object("Car");
    AudioSource& noClip = audio.add<AudioSource>(o);
    AudioSource& quiet = audio.add<AudioSource>(o);
    quiet.clip = clip.get();
    quiet.autoPlay = false;
    audio.start();
    EXPECT_FALSE(noClip.isPlaying());  // autoPlay without a clip
    EXPECT_FALSE(quiet.isPlaying());
    noClip.play();
    EXPECT_FALSE(noClip.isPlaying());

    quiet.enabled = false;
    quiet.play();
    EXPECT_FALSE(quiet.isPlaying());
    quiet.enabled = true;
    quiet.play();
    EXPECT_TRUE(quiet.isPlaying());
}

TEST_F(AudioSourceClock, AnInactiveObjectStopsItsSound) {
    AudioSource& s = playing(1.0f, true);
    audio.frames(2);
    s.sceneObject().setActive(false);
    audio.frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.sceneObject().setActive(true);
    audio.frames(1);
    EXPECT_FALSE(s.isPlaying());  // it does not come back by itself
}

TEST_F(AudioSourceClock, SourcesLeaveTheFrameWithTheirScene) {
    {
        AudioScene other;
        AudioSource& s = other.add<AudioSource>(other.object("Car"));
        s.clip = clip.get();
        other.start();
        EXPECT_EQ(AudioSource::all().size(), 1u);
    }
    EXPECT_TRUE(AudioSource::all().empty());
    // Nothing is left to reach after the scene has gone.
    audio.frames(2);
}

TEST_F(AudioSourceClock, OneShotsAndListenersAreSafeWithoutAServer) {
    SceneObject& camera = audio.object("Camera");
    audio.add<AudioListener>(camera);
    audio.start();
    AudioSource::playOneShotAt(clip.get(), vec3(1, 2, 3), 0.5f);
    AudioSource::playOneShotAt(nullptr, vec3(0.0f));
    AudioListener::setVolume(0.3f);
    audio.frames(3);
    AudioListener::setVolume(1.0f);
    EXPECT_EQ(AudioListener::active(), camera.findComponent<AudioListener>());
}
}  // namespace
}  // namespace tarla::audiotest
