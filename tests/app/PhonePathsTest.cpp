// The game as a phone runs it: its assets read from one archive (as a package holds them) and
// its drawing held to a weak GLES 3.1 GPU's limits. Every scene runs both ways at once without a
// refusal, a level is played to its finish from the archive, and what the player sees under the
// strictest limits matches the full device's.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "RunTarla.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;

std::vector<std::string> sceneNames() {
    const json build = json::parse(testing::readFile(std::string(TARLA_SOURCE_DIR) + "/assets/scenes/build.json"));
    std::vector<std::string> names;
    for (const auto& n : build["scenes"]) names.push_back(n);
    return names;
}

std::vector<std::string> errorLines(const json& dump) {
    std::vector<std::string> out;
    for (const auto& l : dump["log"])
        if (l["level"] == "error") out.push_back(l["text"]);
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Image readPng(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + size_t(image.width) * size_t(image.height) * 3);
    stbi_image_free(data);
    return image;
}

class PhoneSceneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PhoneSceneTest, RunsFromTheArchiveUnderTheStrictestLimitsWithoutAnError) {
    testing::TempDir dir;
    const testing::Finished r = testing::runTarla(
        {"--headless", "--assets", TARLA_ASSETS_ARCHIVE, "--device-limits", "phone-strict", "--scene", GetParam(),
         "--frames", "20", "--prefs", dir.file("p.db"), "--dump", dir.file("d.json")});
    ASSERT_FALSE(r.crashed()) << r.describe();
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = json::parse(testing::readFile(dir.file("d.json")));
    EXPECT_EQ(d["scene"], GetParam());
    EXPECT_EQ(errorLines(d), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, PhoneSceneTest, ::testing::ValuesIn(sceneNames()),
                         [](const auto& info) { return info.param; });

TEST(PhonePathsTest, ALevelIsPlayedToItsFinishFromTheArchive) {
    testing::TempDir dir;
    const std::string script = std::string(TARLA_SOURCE_DIR) + "/assets/play/level1.jsonl";
    const testing::Finished r = testing::runTarla({"--headless", "--no-render", "--assets", TARLA_ASSETS_ARCHIVE,
                                                   "--prefs", dir.file("p.db"), "--play", script, "--dump",
                                                   dir.file("d.json")});
    ASSERT_EQ(r.exitCode, 0) << r.describe();
    const json d = json::parse(testing::readFile(dir.file("d.json")));
    EXPECT_EQ(d["prefs"].value("level2", 0), 1);
    const testing::Finished check = testing::runTarla({"check-scenes", "--assets", TARLA_ASSETS_ARCHIVE});
    EXPECT_EQ(check.exitCode, 0) << check.describe();
}

struct Difference {
    double mean = 0.0;  // of 255, over every channel
    double far = 0.0;   // the share of channels more than 32 apart
};

Difference difference(const Image& a, const Image& b) {
    Difference d;
    size_t far = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        const int x = std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        d.mean += x;
        far += x > 32 ? 1 : 0;
    }
    d.mean /= double(a.rgb.size());
    d.far = double(far) / double(a.rgb.size());
    return d;
}

// The same frame from the folder and from the archive is the same picture (but for the few flake
// pixels the rasterizer's threads blend in another order from run to run); under the strictest
// limits (half-float snow without anti-aliasing) it differs only a little: on average under 4 of
// 255, and in under 4 % of the channels by more than 32 (the snow's slightly coarser surface, and
// the car settling a pixel apart on it).
TEST(PhonePathsTest, WhatThePlayerSeesMatchesTheFullDeviceAndTheFolder) {
    for (const char* scene : {"level1", "level12", "level18"}) {
        SCOPED_TRACE(scene);
        testing::TempDir dir;
        auto shot = [&](const std::string& name, std::vector<std::string> more) {
            std::vector<std::string> args{"--headless", "--scene", scene, "--frames", "30", "--prefs",
                                          dir.file(name + ".db"), "--screenshot", dir.file(name + ".png")};
            args.insert(args.end(), more.begin(), more.end());
            const testing::Finished r = testing::runTarla(args);
            EXPECT_EQ(r.exitCode, 0) << r.describe();
            return readPng(dir.file(name + ".png"));
        };
        const Image folder = shot("folder", {});
        const Image archive = shot("archive", {"--assets", TARLA_ASSETS_ARCHIVE});
        const Image strict = shot("strict", {"--assets", TARLA_ASSETS_ARCHIVE, "--device-limits", "phone-strict"});
        ASSERT_FALSE(folder.rgb.empty());
        ASSERT_EQ(archive.rgb.size(), folder.rgb.size());
        ASSERT_EQ(strict.rgb.size(), folder.rgb.size());
        const Difference fromArchive = difference(archive, folder), underLimits = difference(strict, folder);
        EXPECT_LT(fromArchive.mean, 0.2);
        EXPECT_LT(fromArchive.far, 0.001);
        EXPECT_LT(underLimits.mean, 4.0);
        EXPECT_LT(underLimits.far, 0.04);
    }
}
}  // namespace
}  // namespace tarla
