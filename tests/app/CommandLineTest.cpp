// `tarla` refuses a bad command line with exit code 2 and says why.
#include <gtest/gtest.h>
#include <ostream>
#include "RunTarla.h"
#include "TempDir.h"

namespace tarla {
namespace {
using testing::runTarla;

// One refused command line and the text expected after "tarla: ". The message may be just the
// beginning of what is printed, as it is searched for and not compared whole.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};
// Puts a space between arguments but none in front, so a failing case reads as it would be typed.
std::string join(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}
// How the case shows in test names.
void PrintTo(const BadLine& v, std::ostream* os) { *os << join(v.args); }

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

// Both the message and the usage must be on standard error. Standard output stays empty, so a
// script that reads it never takes a complaint for a result.
TEST_P(BadCommandLineTest, ExitsTwoWithAMessageAndTheUsage) {
    const testing::Finished r = runTarla(GetParam().args);
    ASSERT_FALSE(r.crashed()) << r.describe();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(std::string("tarla: ") + GetParam().message), std::string::npos) << r.describe();
    EXPECT_NE(r.err.find("usage: tarla"), std::string::npos) << r.describe();
    EXPECT_EQ(r.out, "");
}

// The cases cover unknown options, missing values, values that are not numbers and values out of
// range. 1080x2340 lies within the size limits on both sides and is refused for its shape alone,
// while 100x50 is too small. The safe area fails once for having three numbers and once for a
// negative one. The last case shows that check-scenes has its own options: --frames is valid for a
// run but unknown there.
INSTANTIATE_TEST_SUITE_P(Args, BadCommandLineTest,
                         ::testing::Values(BadLine{{"--bogus"}, "unknown option \"--bogus\""},
                                           BadLine{{"--headless", "--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
                                           BadLine{{"--headless", "--frames", "x"}, "--frames needs a whole number above 0, not \"x\""},
                                           BadLine{{"--headless", "--dt", "-1"}, "--dt needs seconds above 0 and at most 1, not \"-1\""},
                                           BadLine{{"--headless", "--frames"}, "--frames needs a value"},
                                           BadLine{{"--headless", "--size", "1080x2340"}, "--size 1080x2340 is a portrait screen; the game plays in landscape only"},
                                           BadLine{{"--headless", "--size", "1280"}, "--size needs WIDTHxHEIGHT from 320x240 to 7680x4320, not \"1280\""},
                                           BadLine{{"--headless", "--size", "100x50"}, "--size needs WIDTHxHEIGHT from 320x240"},
                                           BadLine{{"--headless", "--safe-area", "10,10,10"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels from 0 to 1000"},
                                           BadLine{{"--headless", "--safe-area", "0,-1,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM"},
                                           BadLine{{"--headless", "--device-limits", "tablet"}, "--device-limits needs full, phone or phone-strict, not \"tablet\""},
                                           BadLine{{"check-scenes", "--frames", "3"}, "unknown option \"--frames\""}));

// Help that was asked for is a success, so it goes to standard output with code 0, unlike the
// usage after a bad line. Each option must start its own line after two spaces and be followed by
// a space, so a mention inside another option's text does not count.
TEST(CommandLine, HelpGoesToStandardOutput) {
    const testing::Finished r = runTarla({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the usage.
    EXPECT_EQ(r.out.rfind("usage: tarla", 0), 0u) << r.out;
    // A line for each option, saying what it does, and where the rest is.
    for (const char* option : {"--headless", "--no-render", "--scene NAME", "--prefs PATH", "--settings PATH", "--assets DIR",
                               "--play FILE", "--frames N", "--dt SECONDS", "--dump FILE", "--screenshot FILE", "--mute",
                               "check-scenes", "prefs"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n" << r.out;
    EXPECT_NE(r.out.find("docs/automation.md"), std::string::npos) << r.out;
}

// The command line itself is well formed here, so the exit code is 1 and not 2. The options are
// also given as --name=value, the other accepted form.
TEST(CommandLine, AnUnknownSceneListsTheScenes) {
    testing::TempDir dir;
    const testing::Finished r =
        runTarla({"--no-render", "--scene=nosuch", "--prefs", dir.file("p.db"), "--frames=1"});
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_NE(r.err.find("\"nosuch\" is not on the build list"), std::string::npos) << r.describe();
    EXPECT_NE(r.err.find("the scenes are: menu, level1, level2, "), std::string::npos) << r.describe();
    // The comma on each side shows that level25 is neither first nor last: more scenes follow it
    // in the list.
    EXPECT_NE(r.err.find(", level25, "), std::string::npos) << r.describe();
}

// Unlike an unknown scene, a folder that holds no scenes/build.json counts as a bad command line
// and ends with 2.
TEST(CommandLine, AFolderWithoutScenesIsNoAssetsFolder) {
    testing::TempDir empty;
    const testing::Finished r = runTarla({"--headless", "--assets", empty.path(), "--prefs", empty.file("p.db")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("holds no game assets (it has no scenes/build.json)"), std::string::npos) << r.describe();
    // The message must name the folder, so the reader can see which path was tried.
    EXPECT_NE(r.err.find(empty.path()), std::string::npos) << r.describe();
}
}  // namespace
}  // namespace tarla
