// The OpenAL server on a real OpenAL Soft device (the wave writer): what the components ask
// for is read back from OpenAL itself.
#include "EngineScope.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "AlProbe.h"
#include "AudioScene.h"
#include "TestClips.h"
#include "platform/audio/AudioSystem.h"
#include "shared/Camera.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"

namespace tarla::audiotest {
namespace {
// Our world looks along +z, OpenAL's along -z.
vec3 al(vec3 world) { return {world.x, world.y, -world.z}; }

// Compares by distance, since positions that went through rotations and parent transforms seldom
// match to the last bit.
MATCHER_P(Near, expected, "") { return glm::length(arg - expected) < 1e-4f; }

// Each test opens an AudioSystem, drives it through the components of a scene, and then asks
// OpenAL about the source behind a voice. The expected values therefore come from the components
// and the actual ones from the library.
class OpenAlVoices : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override { open(AudioOptions{}); }
    // OpenAL keeps an error until it is asked for, so one raised anywhere in the test is caught
    // here.
    void TearDown() override { EXPECT_EQ(alGetError(), AL_NO_ERROR); }

    void open(const AudioOptions& options) {
        // The old system goes first, so two are never open at once. A test that wants other
        // options calls open() again before its scene starts.
        system.reset();
        system = std::make_unique<AudioSystem>(options);
        ASSERT_EQ(system->mode(), AudioMode::Sound);
        server = system->server();
        // Reading the error also clears it, so nothing left over from opening the device counts
        // against the test.
        alGetError();
    }
    AudioSource& source(SceneObject& o) {
        AudioSource& s = audio.add<AudioSource>(o);
        s.clip = clip.get();
        return s;
    }
    // Looked up at each use, because a source can be without a voice and gain one later.
    ALuint alSource(const AudioSource& s) { return server->sourceOf(s.voice()); }
    // The voices playing one-shots, in pool order.
    std::vector<const VoicePool::Voice*> oneShots() const {
        std::vector<const VoicePool::Voice*> out;
        for (const VoicePool::Voice& v : server->voices().all())
            if (v.use == VoicePool::Use::OneShot) out.push_back(&v);
        return out;
    }

    // Destroyed last to first: the scene lets go of its voices, the clips their buffers, then
    // the device closes.
    std::unique_ptr<AudioSystem> system;
    // Owned by system and fetched again at each open().
    OpenAlAudioServer* server = nullptr;
    std::unique_ptr<AudioClip> clip = toneClip(0.5f);
    AudioScene audio;
};

TEST_F(OpenAlVoices, SourceSettingsReachOpenAlAndFollowChanges) {
    struct Case {
        float volume, pitch;
        bool loop;
        float minDistance, maxDistance;
        // What OpenAL should hold.
        float gain, alPitch;
        float reference, max;
    };
    // The last two rows show the order of clamping: the minimum distance is raised to at least
    // 0.01, then the maximum to at least the minimum. So 0 and 0 give 0.01 and 0.01, while 6 and 1
    // give 6 and 6.
    const Case cases[] = {
        {0.25f, 1.5f, true, 2.0f, 40.0f, 0.25f, 1.5f, 2.0f, 40.0f},
        {0.8f, 0.7f, false, 5.0f, 300.0f, 0.8f, 0.7f, 5.0f, 300.0f},
        // Out of range: clamped, never an OpenAL error.
        {2.0f, 0.0f, false, 0.0f, 0.0f, 1.0f, VoiceSettings::minPitch, 0.01f, 0.01f},
        {-1.0f, 9.0f, true, 6.0f, 1.0f, 0.0f, VoiceSettings::maxPitch, 6.0f, 6.0f},
    };
    AudioSource& s = source(audio.object("Car"));
    // Without this the start would already play the source, and the first row would not be the one
    // that play() applies.
    s.autoPlay = false;
    audio.start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        s.volume = c.volume;
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        // The first through play(), the rest while it plays, through the frame.
        if (i == 0) s.play();
        else audio.frames(1);
        const ALuint src = alSource(s);
        ASSERT_NE(src, 0u);
        EXPECT_FLOAT_EQ(sourceFloat(src, AL_GAIN), c.gain);
        EXPECT_FLOAT_EQ(sourceFloat(src, AL_PITCH), c.alPitch);
        EXPECT_EQ(sourceInt(src, AL_LOOPING), c.loop ? AL_TRUE : AL_FALSE);
        EXPECT_FLOAT_EQ(sourceFloat(src, AL_REFERENCE_DISTANCE), c.reference);
        EXPECT_FLOAT_EQ(sourceFloat(src, AL_MAX_DISTANCE), c.max);
        EXPECT_EQ(sourceInt(src, AL_SOURCE_STATE), AL_PLAYING);
    }
    s.stop();
    // Stopping does not take the voice away, so its OpenAL source can still be asked for its
    // state.
    EXPECT_EQ(sourceInt(alSource(s), AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(OpenAlVoices, ASourceFollowsItsObject) {
    SceneObject& car = audio.object("Car");
    SceneObject& exhaust = audio.object("Exhaust", &car);
    exhaust.transform().localPosition = vec3(0.0f, 0.3f, -2.0f);
    AudioSource& s = source(exhaust);
    s.loop = true;
    audio.start();
    // The position is right as soon as the scene starts, before any audio frame has run.
    EXPECT_THAT(sourcePosition(alSource(s)), Near(al(vec3(0.0f, 0.3f, -2.0f))));
    for (int step = 1; step <= 3; ++step) {
        car.transform().localPosition = vec3(4.0f * float(step), 0.0f, 10.0f * float(step));
        // Turning the car swings the exhaust around it, so copying the local offset or adding it
        // unrotated would fail from the first step.
        car.transform().setEulerAngles(vec3(0.0f, 30.0f * float(step), 0.0f));
        audio.frames(1);
        EXPECT_THAT(sourcePosition(alSource(s)), Near(al(exhaust.transform().position()))) << step;
    }
}

TEST_F(OpenAlVoices, AOneShotStaysWhereItWasPlayedWhileTheListenerMoves) {
    // There is no AudioListener in this scene, so the camera is what the listener follows.
    SceneObject& camera = audio.object("Main Camera");
    audio.add<Camera>(camera);
    audio.start();
    const vec3 crashPoint(3.0f, 0.5f, 12.0f);
    AudioSource::playOneShotAt(clip.get(), crashPoint, 0.6f);
    ASSERT_EQ(oneShots().size(), 1u);
    // Kept from before the frames, so the loop watches this same OpenAL source throughout.
    const ALuint shot = oneShots()[0]->source;
    EXPECT_FLOAT_EQ(sourceFloat(shot, AL_GAIN), 0.6f);
    for (int step = 0; step < 4; ++step) {
        camera.transform().localPosition = vec3(-2.0f * float(step), 1.0f, 5.0f * float(step));
        audio.frames(1);
        EXPECT_THAT(listenerPosition(), Near(al(camera.transform().position())));
        EXPECT_THAT(sourcePosition(shot), Near(al(crashPoint)));
        // The loop never sleeps and OpenAL plays in real time, so the half-second clip is still
        // sounding whatever time the frames claim to cover.
        EXPECT_EQ(sourceInt(shot, AL_SOURCE_STATE), AL_PLAYING);
    }
}

TEST_F(OpenAlVoices, TheListenerIsTheActiveAudioListenerElseTheMainCamera) {
    SceneObject& camera = audio.object("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = vec3(0.0f, 2.0f, -10.0f);
    audio.add<Camera>(camera);
    SceneObject& ears = audio.object("Ears");
    ears.transform().localPosition = vec3(5.0f, 1.0f, 2.0f);
    // A quarter turn, so that the orientation read back cannot be mistaken for that of the
    // unturned camera.
    ears.transform().setEulerAngles(vec3(0.0f, 90.0f, 0.0f));
    AudioListener& listener = audio.add<AudioListener>(ears);
    audio.start();

    audio.frames(1);
    EXPECT_THAT(listenerPosition(), Near(al(vec3(5.0f, 1.0f, 2.0f))));
    vec3 at, up;
    listenerOrientation(at, up);
    EXPECT_THAT(at, Near(al(ears.transform().forward())));
    EXPECT_THAT(up, Near(al(ears.transform().up())));

    listener.enabled = false;
    audio.frames(1);
    EXPECT_THAT(listenerPosition(), Near(al(vec3(0.0f, 2.0f, -10.0f))));
    listenerOrientation(at, up);
    // The camera is not turned and looks along +z, which is -z for OpenAL.
    EXPECT_THAT(at, Near(vec3(0.0f, 0.0f, -1.0f)));

    // Nobody to listen through: the listener stays where it was.
    camera.setActive(false);
    // The AudioListener is still disabled, so with the camera inactive as well there is no
    // candidate left.
    audio.frames(1);
    EXPECT_THAT(listenerPosition(), Near(al(vec3(0.0f, 2.0f, -10.0f))));
}

TEST_F(OpenAlVoices, FlatSoundsAreHeardAtTheListener) {
    SceneObject& camera = audio.object("Main Camera");
    audio.add<Camera>(camera);
    SceneObject& far = audio.object("Far");
    far.transform().localPosition = vec3(0.0f, 0.0f, 20.0f);
    AudioSource& flat = source(far);
    flat.positional = 0.0f;
    AudioSource& half = source(far);
    half.positional = 0.5f;
    audio.start();
    // Moved after the start, so the flat sources must be placed again from the listener's position
    // in this frame.
    camera.transform().localPosition = vec3(10.0f, 0.0f, 0.0f);
    audio.frames(1);
    EXPECT_THAT(sourcePosition(alSource(flat)), Near(al(vec3(10.0f, 0.0f, 0.0f))));
    // Halfway between the listener at (10, 0, 0) and the object at (0, 0, 20) is (5, 0, 10).
    EXPECT_THAT(sourcePosition(alSource(half)), Near(al(vec3(5.0f, 0.0f, 10.0f))));
}

TEST_F(OpenAlVoices, WhenVoicesRunOutOneShotsGiveWayOldestFirstAndHeldVoicesNever) {
    open(AudioOptions{.voices = 2});
    audio.start();
    // Three shots for two voices: the third takes the voice of the first, which leaves those at x
    // = 2 and x = 3.
    for (int i = 1; i <= 3; ++i) AudioSource::playOneShotAt(clip.get(), vec3(float(i), 0.0f, 0.0f));
    auto shots = oneShots();
    ASSERT_EQ(shots.size(), 2u);
    std::vector<float> xs;
    // The x axis is the same in both worlds, so it identifies a shot without conversion.
    for (auto* v : shots) xs.push_back(sourcePosition(v->source).x);
    EXPECT_THAT(xs, ::testing::UnorderedElementsAre(2.0f, 3.0f));

    // Sources of a scene that goes away later take the rest: the oldest one-shot first.
    auto other = std::make_unique<AudioScene>();
    // These sources play by themselves when their scene starts, and the two of them take both
    // voices from the one-shots.
    for (const char* name : {"A", "B"}) other->add<AudioSource>(other->object(name)).clip = clip.get();
    other->start();
    EXPECT_TRUE(oneShots().empty());
    // A third source finds every voice held: it plays on without a voice...
    AudioSource& waiting = audio.add<AudioSource>(audio.object("Late"));
    waiting.clip = clip.get();
    waiting.loop = true;
    // The scene has already started and the clip was set after the source was added, so it has to
    // be played by hand.
    waiting.play();
    EXPECT_TRUE(waiting.isPlaying());
    EXPECT_EQ(waiting.voice(), noVoice);
    AudioSource::playOneShotAt(clip.get(), vec3(9.0f));  // dropped
    EXPECT_TRUE(oneShots().empty());
    audio.frames(12);
    // ...and gets one when one is let go, starting where its clock is.
    other.reset();
    // Destroying the other scene frees its voices, but the waiting source picks one up only in an
    // audio frame.
    audio.frames(1);
    ASSERT_NE(waiting.voice(), noVoice);
    EXPECT_EQ(sourceInt(alSource(waiting), AL_SOURCE_STATE), AL_PLAYING);
    // OpenAL runs on in real time after the voice starts, hence the tolerance.
    EXPECT_NEAR(sourceFloat(alSource(waiting), AL_SEC_OFFSET), waiting.time(), 0.02f);
    // The clock ran while there was no voice: 13 frames, the first of which adds nothing, make 12
    // / 60 = 0.2 s.
    EXPECT_GT(waiting.time(), 0.15f);
}

TEST_F(OpenAlVoices, FinishedOneShotsGiveBackTheirVoices) {
    auto blip = toneClip(0.02f);
    const int all = server->voices().size();
    for (int i = 0; i < 3; ++i) AudioSource::playOneShotAt(blip.get(), vec3(0.0f));
    EXPECT_EQ(server->voices().freeCount(), all - 3);
    // OpenAL plays in real time: wait for the blips to end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Real time passes in the sleep, and the audio frame then lets finished voices be collected.
    // The loop ends when all are free or after 3 s, and the check below tells the two apart.
    while (server->voices().freeCount() != all && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.frames(1);
    }
    EXPECT_EQ(server->voices().freeCount(), all);
}

TEST_F(OpenAlVoices, AClipThatGoesAwayStopsWhatPlaysItAndFreesItsBuffer) {
    auto doomed = toneClip(0.5f, 300.0f);
    AudioSource& s = source(audio.object("Car"));
    s.clip = doomed.get();
    s.loop = true;
    audio.start();
    AudioSource::playOneShotAt(doomed.get(), vec3(0.0f));
    const ALuint buffer = server->bufferOf(*doomed);
    ASSERT_NE(buffer, 0u);
    EXPECT_EQ(sourceInt(alSource(s), AL_BUFFER), int(buffer));

    s.clip = nullptr;  // as the game would: nothing refers to a clip that is going
    // OpenAL refuses to delete a buffer that a source still uses, so the clip's end has to detach
    // it from both voices first.
    doomed.reset();
    EXPECT_FALSE(alIsBuffer(buffer));
    // Buffer 0 means that none is attached.
    EXPECT_EQ(sourceInt(alSource(s), AL_BUFFER), 0);
    // The one-shot has nothing left to play and gives its voice back.
    EXPECT_EQ(server->voices().freeCount(), server->voices().size() - 1);  // the source keeps its voice

    s.clip = clip.get();
    // The kept voice must work again with another clip's buffer.
    s.play();
    EXPECT_EQ(sourceInt(alSource(s), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OpenAlVoices, TheListenerVolumeIsTheMasterGain) {
    audio.start();
    // The volume is static, so it needs no AudioListener in the scene, and it reaches OpenAL with
    // the next audio frame.
    AudioListener::setVolume(0.25f);
    audio.frames(1);
    EXPECT_FLOAT_EQ(listenerGain(), 0.25f);
    AudioListener::setVolume(1.0f);
    audio.frames(1);
    EXPECT_FLOAT_EQ(listenerGain(), 1.0f);
}
}  // namespace
}  // namespace tarla::audiotest
