// Scenes name clips and set up sources the way the game's scene files will.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "TempDir.h"
#include "TestClips.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/WavFile.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/SceneLoader.h"
#include "shared/Scene.h"
#include "shared/audio/AudioComponents.h"
#include "shared/audio/AudioListener.h"
#include "shared/audio/AudioSource.h"
#include "Collect.h"

namespace tarla::audiotest {
namespace {
// Each test writes a scene file into a temporary asset folder and loads it through the real
// loader, with the real clip reader installed.
class SceneAudio : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.file("audio"));
        std::filesystem::create_directories(folder.file("scenes"));
        std::string error;
        ASSERT_TRUE(collect(writeWavFile(folder.file("audio/engine.wav"), *toneClip(0.25f)), error)) << error;
        // The RIFF and WAVE marks are in place but no fmt chunk follows, so the reader gets past
        // the header and fails on the contents.
        std::ofstream(folder.file("audio/broken.wav")) << "RIFF....WAVEnope";
        registerAudioComponents(registry);
        installAudioClipLoader(library);
    }
    std::unique_ptr<Scene> load(const std::string& json, DataErrors& errors) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the loader opens it.
        std::ofstream(folder.file("scenes/test.json")) << json;
        return collect(loader.loadFile("scenes/test.json", "test", 0), errors);
    }

    // The loader is built on the registry and the library, and the library on the folder, so they
    // are declared in this order and destroyed in reverse.
    tarla::testing::TempDir folder;
    ComponentRegistry registry;
    AssetLibrary library{folder.path()};
    SceneLoader loader{registry, library};
};

TEST_F(SceneAudio, ASceneSetsUpSourcesAndListeners) {
    DataErrors errors;
    auto scene = load(R"({"objects": [
        {"name": "Camera", "components": [{"type": "AudioListener"}]},
        {"name": "Car", "components": [{"type": "AudioSource", "clip": "audio/engine.wav", "volume": 0.4,
          "pitch": 1.3, "loop": true, "autoPlay": false, "positional": 0.5, "minDistance": 3, "maxDistance": 80}]}
    ]})", errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0].text());
    auto* s = scene->find("Car")->findComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->path, "audio/engine.wav");
    // The length comes from the samples in the file, so this shows that the clip was really read
    // and not just named.
    EXPECT_NEAR(s->clip->length(), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FLOAT_EQ(s->pitch, 1.3f);
    EXPECT_TRUE(s->loop);
    EXPECT_FALSE(s->autoPlay);
    EXPECT_FLOAT_EQ(s->positional, 0.5f);
    EXPECT_FLOAT_EQ(s->minDistance, 3.0f);
    EXPECT_FLOAT_EQ(s->maxDistance, 80.0f);
    scene->start();
    // The source has a clip, so only autoPlay being false keeps it silent at the start.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioListener::active(), scene->find("Camera")->findComponent<AudioListener>());
    scene->destroy();
}

TEST_F(SceneAudio, ABrokenClipStopsTheLoadAndSaysWhy) {
    DataErrors errors;
    auto scene = load(R"({"objects": [
        {"name": "Car", "components": [{"type": "AudioSource", "clip": "audio/broken.wav"}]}
    ]})", errors);
    // One bad clip refuses the whole scene, rather than giving one with a silent source.
    EXPECT_FALSE(scene);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/test.json");
    // The path leads to the field that named the clip: first object, first component, clip.
    EXPECT_EQ(errors[0].where, "/objects/0/components/0/clip");
    // The message carries the clip's own path and the reader's reason, while the error's file is
    // the scene that asked for it.
    EXPECT_NE(errors[0].message.find("audio/broken.wav: no fmt chunk"), std::string::npos) << errors[0].text();
}
}  // namespace
}  // namespace tarla::audiotest
