// The game executable rendering headless, and running with no renderer at all.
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

class RunGameRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("tarla-render-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs tarla with these arguments (and a store of its own); the exit code.
    int run(const std::string& args) {
        const std::string command = std::string("\"") + TARLA_EXE + "\" --mute --prefs \"" + file("prefs.db") + "\" " +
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
