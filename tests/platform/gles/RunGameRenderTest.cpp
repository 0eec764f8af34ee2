// The game executable rendering headless and in a window, and running with no renderer at all.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stb_image.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tarla::test {
namespace {
namespace fs = std::filesystem;
using ivec = std::pair<int, int>;

class RunGameRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("tarla-render-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs tarla with these arguments (and a store of its own); the exit code.
    // `under` is a command line to start the game through, such as xvfb-run's.
    int run(const std::string& args, const std::string& under = "") {
        const std::string command = under + "\"" + TARLA_EXE + "\" --mute --prefs \"" + file("prefs.db") + "\" " +
                                    args + " >\"" + file("out.txt") + "\" 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream f(file(name));
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(RunGameRenderTest, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    ASSERT_EQ(run("--headless --scene menu --frames 5 --screenshot \"" + file("menu.png") + "\""), 0) << read("out.txt");
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load(file("menu.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; i += 97) colours.insert(uint32_t(px[i * 4]) << 16 | uint32_t(px[i * 4 + 1]) << 8 | px[i * 4 + 2]);
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 20u) << "the menu is drawn, not one flat colour";
}

// A window run draws straight into the window unless it will read the frame back: a script's
// screenshot step and --screenshot must still get the frame the player saw, as headless.
TEST_F(RunGameRenderTest, WindowScreenshotsMatchHeadlessOnes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    const std::string script = file("play.jsonl");
    std::ofstream(script) << "{\"wait\": 4}\n{\"screenshot\": \"" << file("step.png") << "\"}\n{\"wait\": 2}\n";
    ASSERT_EQ(run("--headless --play \"" + script + "\" --dt 0.02 --screenshot \"" + file("headless.png") + "\""), 0)
        << read("out.txt");
    fs::rename(file("step.png"), file("headless_step.png"));
    ASSERT_EQ(run("--play \"" + script + "\" --dt 0.02 --screenshot \"" + file("window.png") + "\"",
                  // Not leak-checked in a window: SDL unloads the X libraries at its end, and what
                  // they held is reported with no module to tell it from ours.
                  "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" xvfb-run -a -n " + std::to_string(100 + ::getpid() % 4000) + " -s \"-screen 0 1280x720x24\" "),
              0)
        << read("out.txt");
    for (const auto& [window, headless] : {std::pair{"window.png", "headless.png"}, {"step.png", "headless_step.png"}}) {
        int w = 0, h = 0, hw = 0, hh = 0, channels = 0;
        stbi_uc* a = stbi_load(file(window).c_str(), &w, &h, &channels, 4);
        stbi_uc* b = stbi_load(file(headless).c_str(), &hw, &hh, &channels, 4);
        ASSERT_NE(a, nullptr) << window;
        ASSERT_NE(b, nullptr) << headless;
        ASSERT_EQ(ivec(w, h), ivec(hw, hh)) << window;
        int differing = 0;
        for (int i = 0; i < w * h * 4; ++i) differing += std::abs(int(a[i]) - int(b[i])) > 8;
        stbi_image_free(a);
        stbi_image_free(b);
        EXPECT_LT(differing, w * h / 100) << window << " is not the frame the headless run drew";
    }
}

TEST_F(RunGameRenderTest, HeadlessDumpCountsGpuObjectsAndNoRenderHasNone) {
    ASSERT_EQ(run("--headless --scene showroom --frames 2 --dump \"" + file("drawn.json") + "\""), 0) << read("out.txt");
    EXPECT_NE(read("drawn.json").find("\"gpu_objects\""), std::string::npos);
    // No context and no renderer; the scene's meshes, materials and sprites still load.
    ASSERT_EQ(run("--no-render --scene showroom --frames 2 --dump \"" + file("logic.json") + "\""), 0) << read("out.txt");
    const std::string dump = read("logic.json");
    EXPECT_NE(dump.find("\"showroom\""), std::string::npos) << dump.substr(0, 200);
    EXPECT_EQ(dump.find("\"gpu_objects\""), std::string::npos);
    ASSERT_EQ(run("--no-render --scene menu --frames 2"), 0) << read("out.txt");
}
}  // namespace
}  // namespace tarla::test
