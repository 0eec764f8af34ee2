// What actually comes out: every device here is OpenAL Soft's wave writer, so the sound that
// would reach the speakers is read back from its file.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include "AudioScene.h"
#include "TestClips.h"
#include "WaveDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "shared/Camera.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"
#include "soundgen/CrashThump.h"
#include "Collect.h"

namespace tarla::audiotest {
namespace {
using Setup = std::function<void(AudioScene&)>;
// OpenAL Soft dithers its 16-bit output: silence is a bit of noise in the lowest bit or two.
constexpr float silent = 1e-3f;

// Opens the device, builds and starts the scene, lets it play for a while, closes the device
// and reads back what was written.
std::unique_ptr<AudioClip> record(const AudioOptions& options, const Setup& setup, int milliseconds = 150) {
    std::filesystem::remove(waveOutputPath());
    {
        AudioSystem system(options);
        AudioScene audio;
        setup(audio);
        audio.start();
        audio.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        audio.frames(1);
    }
    if (!std::filesystem::exists(waveOutputPath())) return nullptr;
    std::string error;
    auto clip = collect(readWavFile(waveOutputPath()), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

SceneObject& cameraAt(AudioScene& audio, vec3 position, float yaw) {
    SceneObject& camera = audio.object("Main Camera");
    camera.transform().localPosition = position;
    camera.transform().setEulerAngles(vec3(0.0f, yaw, 0.0f));
    audio.add<Camera>(camera);
    audio.add<AudioListener>(camera);
    return camera;
}

TEST(WaveOutput, APlayedClipIsHeardAndNothingElseIs) {
    tarla::testing::EngineScope scope;
    auto crash = soundgen::makeCrash();
    auto heard = record({}, [&](AudioScene& audio) {
        cameraAt(audio, vec3(0.0f), 0.0f);
        AudioSource::playOneShotAt(crash.get(), vec3(0.0f, 0.0f, 0.5f));
    }, 250);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->channels(), 2);
    EXPECT_GT(heard->length(), 0.1f);
    EXPECT_GT(loudnessOf(*heard).peak, 0.2f);

    auto silence = record({}, [&](AudioScene& audio) { cameraAt(audio, vec3(0.0f), 0.0f); });
    ASSERT_TRUE(silence);
    EXPECT_LT(loudnessOf(*silence).peak, silent);
}

TEST(WaveOutput, ASoundOnTheListenersRightIsHeardOnTheRight) {
    tarla::testing::EngineScope scope;
    auto tone = toneClip(0.5f, 330.0f);
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(::testing::Message() << "yaw " << yaw << (side > 0 ? " right" : " left"));
            auto heard = record({}, [&](AudioScene& audio) {
                SceneObject& camera = cameraAt(audio, vec3(4.0f, 1.0f, -3.0f), yaw);
                SceneObject& horn = audio.object("Horn");
                horn.transform().localPosition = camera.transform().position() + side * 3.0f * camera.transform().right();
                AudioSource& s = audio.add<AudioSource>(horn);
                s.clip = tone.get();
                s.loop = true;
            });
            ASSERT_TRUE(heard);
            const Loudness l = loudnessOf(*heard);
            const float near = side > 0 ? l.right : l.left, away = side > 0 ? l.left : l.right;
            EXPECT_GT(near, 0.01f);
            EXPECT_GT(near, 4.0f * away) << "left " << l.left << " right " << l.right;
        }
    }
}

TEST(WaveOutput, ListenerVolumeZeroIsSilent) {
    tarla::testing::EngineScope scope;
    auto tone = toneClip(0.5f, 330.0f);
    AudioListener::setVolume(0.0f);
    auto heard = record({}, [&](AudioScene& audio) {
        cameraAt(audio, vec3(0.0f), 0.0f);
        AudioSource& s = audio.add<AudioSource>(audio.object("Radio"));
        s.clip = tone.get();
        s.positional = 0.0f;
    });
    AudioListener::setVolume(1.0f);
    ASSERT_TRUE(heard);
    EXPECT_LT(loudnessOf(*heard).peak, silent);
}

// Muted, or with no device to open, nothing is installed and nothing is written; the game's
// sources play on by the clock just the same.
TEST(WaveOutput, MutedAndDevicelessRunsMakeNoSoundAndKeepTheClock) {
    tarla::testing::EngineScope scope;
    auto tone = toneClip(0.5f, 330.0f);
    struct Case {
        const char* name;
        AudioOptions options;
        AudioMode mode;
    };
    const Case cases[] = {
        {"muted", {.mute = true}, AudioMode::Muted},
        {"no device", {.device = "no such device"}, AudioMode::NoDevice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(waveOutputPath());
        {
            AudioSystem system(c.options);
            EXPECT_EQ(system.mode(), c.mode);
            EXPECT_EQ(system.server(), nullptr);
            EXPECT_EQ(audioServer(), nullptr);
            auto ownClip = toneClip(0.25f);
            AudioScene audio;
            cameraAt(audio, vec3(0.0f), 0.0f);
            AudioSource& s = audio.add<AudioSource>(audio.object("Car"));
            s.clip = ownClip.get();
            audio.start();
            AudioSource::playOneShotAt(tone.get(), vec3(1.0f));
            audio.frames(10);
            EXPECT_TRUE(s.isPlaying());
            EXPECT_EQ(s.voice(), noVoice);
            audio.frames(10);
            EXPECT_FALSE(s.isPlaying());
            s.clip = nullptr;
            ownClip.reset();  // a clip going away with no server to tell
        }
        EXPECT_FALSE(std::filesystem::exists(waveOutputPath()));
    }
}
}  // namespace
}  // namespace tarla::audiotest
