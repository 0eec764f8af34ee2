// Every shader and compute program the game ships, exactly as the game hands it to the driver
// (after the include step, in every pass and kernel), compiled by the Khronos reference compiler
// as GLSL ES 3.10. Mesa accepts more than many phone compilers do; glslang holds to the
// specification, so what passes here does not depend on one driver's leniency.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "Collect.h"
#include "GlesTest.h"

namespace tarla::test {
namespace {
namespace fs = std::filesystem;

std::string run(const std::string& command, int& status) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        status = pclose(p);
    } else {
        status = -1;
    }
    return out;
}

class ShaderPortabilityTest : public GlesTest {
protected:
    void SetUp() override {
        dump = fs::temp_directory_path() / ("tarla-shaders-" + std::to_string(::getpid()));
        fs::remove_all(dump);
        fs::create_directories(dump);
        ::setenv("TARLA_SHADER_DUMP", dump.c_str(), 1);  // the renderer's own shaders too
        GlesTest::SetUp();
    }
    void TearDown() override {
        ::unsetenv("TARLA_SHADER_DUMP");
        GlesTest::TearDown();
        fs::remove_all(dump);
    }
    fs::path dump;
};

// The shader and compute-program descriptions under a folder of the game's assets.
std::vector<std::string> descriptions(const char* folder) {
    std::vector<std::string> out;
    fs::path root = fs::path(TARLA_SOURCE_ASSETS);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    return out;
}

TEST_F(ShaderPortabilityTest, EveryShippedSourceCompilesUnderTheReferenceCompilerWithoutWarnings) {
    int status = 0;
    run("glslangValidator --version", status);
    if (status != 0) GTEST_SKIP() << "glslangValidator not installed (Debian: glslang-tools)";

    for (const std::string& path : descriptions("shaders")) {
        DataError error;
        EXPECT_TRUE(collect(gameAssets().shader(path), error)) << path << ": " << error.text();
    }
    for (const std::string& path : descriptions("compute")) {
        DataError error;
        EXPECT_TRUE(collect(gameAssets().computeProgram(path), error)) << path << ": " << error.text();
    }

    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dump)) {
        ++checked;
        std::string out = run("glslangValidator " + entry.path().string(), status);
        // glslang prints the file's name, then one line per error or warning.
        std::istringstream lines(out);
        std::string line, said;
        while (std::getline(lines, line))
            if (!line.empty() && line != entry.path().string()) said += line + "\n";
        if (status != 0 || !said.empty()) {
            std::ifstream source(entry.path());
            std::ostringstream text;
            text << source.rdbuf();
            ADD_FAILURE() << entry.path().filename() << ":\n" << said << "---- source ----\n" << text.str();
        }
    }
    EXPECT_GT(checked, 0) << "no source reached the driver";
}
}  // namespace
}  // namespace tarla::test
