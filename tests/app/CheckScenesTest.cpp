// `tarla check-scenes`: the shipped assets are clean; a broken tree is reported fault by fault
// with file and JSON path, and the same faults stop a run that starts such a scene.
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include "RunTarla.h"
#include "TempDir.h"
#include "TestData.h"

namespace tarla {
namespace {
using testing::runTarla;

const std::string broken = testing::testData("scenes-broken/assets");

// A fault of each kind in tests/data/scenes-broken, as check-scenes prints it.
struct Fault {
    const char* scene;
    const char* text;
};
// How the case shows in test names.
void PrintTo(const Fault& v, std::ostream* os) { *os << v.scene; }
const Fault faults[] = {
    {"truncated", "scenes/truncated.json:9: malformed JSON: "},
    {"unknown_type", "scenes/unknown_type.json: /objects/0/children/0/components/1/type: unknown component type \"Buton\""},
    {"unknown_field", "scenes/unknown_field.json: /objects/0/children/0/components/0/sise: unknown field \"sise\" of component UiRect"},
    {"broken_reference", "scenes/broken_reference.json: /objects/0/components/0/loadcanvas: reference \"LoadingPanl\" names no object in this scene"},
};

TEST(CheckScenes, ShippedAssetsAreClean) {
    const testing::Finished r = runTarla({"check-scenes"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(": 0 errors"), std::string::npos) << r.out;
    // Every shader and kernel was compiled, as a run compiles them, and every default was there.
    EXPECT_NE(r.out.find("compiled on the GPU"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("is not in this assets folder"), std::string::npos) << r.out;
}

TEST(CheckScenes, BrokenTreeIsReportedFaultByFault) {
    const testing::Finished r = runTarla({"check-scenes", "--assets", broken});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 1);
    for (const Fault& f : faults) EXPECT_NE(r.err.find(f.text), std::string::npos) << f.text << "\nin:\n" << r.err;
    // Every line names its file first.
    std::istringstream lines(r.err);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(line.rfind("scenes/", 0) == 0 || line.rfind("prefabs/", 0) == 0) << line;
    EXPECT_NE(r.out.find("checked 13 scenes and 2 prefabs: " + std::to_string(count) + " errors"), std::string::npos)
        << r.out;
}

class BrokenSceneRunTest : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenSceneRunTest, StopsWithTheSameMessage) {
    testing::TempDir dir;
    const testing::Finished r =
        runTarla({"--headless", "--assets", broken, "--scene", GetParam().scene, "--prefs", dir.file("p.db"), "--frames", "3"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(GetParam().text), std::string::npos) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scenes, BrokenSceneRunTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.scene); });

// The level select screen's loading panel is not set in that scene: bad data, which must end in a
// message and not in a crash.
// A reference the component needs but the scene leaves unset is a load error, not a crash.
TEST(CheckScenes, UnsetReferenceDoesNotCrashTheRun) {
    testing::TempDir dir;
    const testing::Finished r =
        runTarla({"--headless", "--assets", broken, "--scene", "unset_reference", "--prefs", dir.file("p.db"), "--frames", "3"});
    EXPECT_FALSE(r.crashed()) << r.describe();
}

// What only the GPU refuses, and what the flake kernels cannot read, in
// tests/data/scenes-gpu-broken: check-scenes compiles on the headless device and says each first.
const std::string gpuBroken = testing::testData("scenes-gpu-broken/assets");
const Fault gpuFaults[] = {
    {"broken_shader", "scenes/broken_shader.json: /objects/0/components/0/materials/0: materials/broken.json: /shader: "
                      "shaders/broken.json: pass \"Main\": fragment: shaders/broken.frag:3: "},
    {"broken_compute", "scenes/broken_compute.json: /objects/0/components/0/updateParticles: compute/broken.json: "
                       "kernel \"Spot\": compute: compute/broken.comp:3: "},
    {"missing_kernel", "scenes/missing_kernel.json: /objects/0/components/0/emitterShape: ParticleRendererGPU: the Box "
                       "emitter runs kernel 2 of compute/two_kernels.json, which has 2 kernels"},
    {"too_many_colliders", "scenes/too_many_colliders.json: /objects/0/components/0/sphereArray: 65 entries is too many: at most 64"},
    {"kernel_without_flakes", "scenes/kernel_without_flakes.json: /objects/0/components/0/emitterShape: ParticleRendererGPU: the "
                              "Sphere emitter runs kernel 1 (\"Sphere\") of compute/no_flakes.json, which reads no "
                              "\"particleBuffer\": no flake would move"},
};

TEST(CheckScenes, WhatOnlyTheGpuOrTheFlakeKernelsRefuseIsReportedWithItsPlace) {
    const testing::Finished r = runTarla({"check-scenes", "--assets", gpuBroken});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 1);
    for (const Fault& f : gpuFaults) EXPECT_NE(r.err.find(f.text), std::string::npos) << f.text << "\nin:\n" << r.err;
    // The broken files are named on their own too, whether a scene names them or not.
    EXPECT_NE(r.err.find("\nshaders/broken.json: pass \"Main\": fragment: shaders/broken.frag:3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\ncompute/broken.json: kernel \"Spot\""), std::string::npos) << r.err;
    // The clean flakes scene (a Box emitter on three kernels, one collider) is not among them.
    EXPECT_EQ(r.err.find("clean_flakes"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("compiled on the GPU"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("checked 6 scenes and 0 prefabs: 8 errors"), std::string::npos) << r.out;
}

TEST(CheckScenes, WithoutTheGpuOnlyTheCompilersFaultsGoUnsaid) {
    const testing::Finished r = runTarla({"check-scenes", "--no-render", "--assets", gpuBroken});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.find("broken.frag:3"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("kernel_without_flakes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(gpuFaults[2].text), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(gpuFaults[3].text), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("nothing compiled (--no-render)"), std::string::npos) << r.out;
}

class GpuBrokenSceneRunTest : public ::testing::TestWithParam<Fault> {};

// The game refuses the same scenes with the same words.
TEST_P(GpuBrokenSceneRunTest, StopsWithTheSameMessage) {
    testing::TempDir dir;
    const testing::Finished r = runTarla(
        {"--headless", "--mute", "--assets", gpuBroken, "--scene", GetParam().scene, "--prefs", dir.file("p.db"), "--frames", "2"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(GetParam().text), std::string::npos) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scenes, GpuBrokenSceneRunTest, ::testing::ValuesIn(gpuFaults),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(CheckScenes, TheCleanFlakesSceneRuns) {
    testing::TempDir dir;
    const testing::Finished r = runTarla(
        {"--headless", "--mute", "--assets", gpuBroken, "--scene", "clean_flakes", "--prefs", dir.file("p.db"), "--frames", "3"});
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 0) << r.describe();
}

TEST(CheckScenes, RunOfASceneNotOnTheBuildListIsRefused) {
    testing::TempDir dir;
    const testing::Finished r = runTarla({"--headless", "--scene", "level26", "--prefs", dir.file("p.db"), "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("\"level26\" is not on the build list"), std::string::npos) << r.describe();
}
}  // namespace
}  // namespace tarla
