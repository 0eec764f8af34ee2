// The command line: what each option sets, and the message for a bad one.
#include <gtest/gtest.h>
#include <ostream>
#include "Collect.h"
#include "platform/runtime/Options.h"

namespace tarla {
namespace {
using Args = std::vector<std::string>;

// Sets each option to a value of its own, so that one stored in the wrong field would show.
TEST(Options, RunWithEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(collect(parseOptions({"--headless", "--scene", "menu", "--prefs", "p.db", "--assets", "a", "--play", "s.jsonl",
                              "--frames", "120", "--dt", "0.02", "--dump", "d.json", "--screenshot", "s.png", "--mute"}), o, error))
        << error;
    EXPECT_EQ(o.command, Options::Command::Run);
    EXPECT_TRUE(o.headless);
    // --headless leaves rendering on. The reverse does not hold: --no-render switches headless on
    // as well, as the Commands test checks.
    EXPECT_FALSE(o.noRender);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.scene, "menu");
    EXPECT_EQ(o.prefsPath, "p.db");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.playFile, "s.jsonl");
    EXPECT_EQ(o.frames, 120);
    // value_or turns a missing --dt into 0, which fails the comparison instead of reading an empty
    // optional.
    EXPECT_FLOAT_EQ(o.dt.value_or(0.0f), 0.02f);
    EXPECT_EQ(o.dumpFile, "d.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
}

// The first word picks the command. With no such word the command is Run, whether options follow
// or not.
TEST(Options, Commands) {
    Options none;
    std::string error;
    ASSERT_TRUE(collect(parseOptions({}), none, error));
    EXPECT_EQ(none.command, Options::Command::Run);
    EXPECT_FALSE(none.headless);
    // frames reads as false when --frames was not given, which cannot be confused with a given 0,
    // since 0 is refused.
    EXPECT_FALSE(none.frames);

    Options check;
    ASSERT_TRUE(collect(parseOptions({"check-scenes", "--assets", "dir"}), check, error)) << error;
    EXPECT_EQ(check.command, Options::Command::CheckScenes);
    EXPECT_EQ(check.assetsDir, "dir");

    Options prefs;
    // After "prefs set", -5 is a word for the command although it starts with a dash, while
    // --prefs and its value are taken out of the words wherever they stand.
    ASSERT_TRUE(collect(parseOptions({"prefs", "set", "level3", "-5", "--prefs", "p.db"}), prefs, error)) << error;
    EXPECT_EQ(prefs.command, Options::Command::Prefs);
    EXPECT_EQ(prefs.prefsArgs, (Args{"set", "level3", "-5"}));
    EXPECT_EQ(prefs.prefsPath, "p.db");
    // --force goes with the words to the prefs command; --help right after "prefs" is its own.
    ASSERT_TRUE(collect(parseOptions({"prefs", "set", "--force", "foo", "-5"}), prefs, error)) << error;
    // The same Options is used for several parses, and the words are those of the latest one: they
    // replace the earlier list and are not added to it.
    EXPECT_EQ(prefs.prefsArgs, (Args{"set", "--force", "foo", "-5"}));
    ASSERT_TRUE(collect(parseOptions({"prefs", "--help"}), prefs, error)) << error;
    EXPECT_EQ(prefs.command, Options::Command::Prefs);
    EXPECT_EQ(prefs.prefsArgs, (Args{"--help"}));

    Options noRender;
    ASSERT_TRUE(collect(parseOptions({"--no-render"}), noRender, error));
    EXPECT_TRUE(noRender.noRender);
    EXPECT_TRUE(noRender.headless) << "no rendering means no window";

    Options help;
    // --help wins over Run even when another option comes before it. Straight after "prefs" it is
    // passed on as a word instead, as checked above.
    ASSERT_TRUE(collect(parseOptions({"--headless", "--help"}), help, error));
    EXPECT_EQ(help.command, Options::Command::Help);
}

// message is a part of the expected text, so a row can give just the beginning.
struct BadArgs {
    Args args;
    const char* message;
};
// Puts one space between the arguments and none in front: {"--frames", "0"} becomes "--frames 0".
std::string join(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}
// How the case shows in test names.
void PrintTo(const BadArgs& v, std::ostream* os) { *os << join(v.args); }

class BadOptionsTest : public ::testing::TestWithParam<BadArgs> {};

// A refusal has two halves, the failed parse and a message that tells the user what was wrong with
// which option.
TEST_P(BadOptionsTest, AreRefusedWithAMessage) {
    Options o;
    std::string error;
    EXPECT_FALSE(collect(parseOptions(GetParam().args), o, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The rows cover the ways a number can be bad. "10x" and "0.5s" start well, so the whole text has
// to be a number. 99999999999 does not fit in 32 bits. "nan" compares false with everything, so a
// test for "below 0 or above 1" would let it through. An empty value counts as a missing one, in
// "--dt" followed by "" as in "--frames=". The check-scenes rows show that options good for a run
// can be unknown to another command.
INSTANTIATE_TEST_SUITE_P(
    Args, BadOptionsTest,
    ::testing::Values(BadArgs{{"--bogus"}, "unknown option \"--bogus\""},
                      BadArgs{{"headless"}, "unknown option \"headless\""},
                      BadArgs{{"--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
                      BadArgs{{"--frames", "x"}, "--frames needs a whole number above 0, not \"x\""},
                      BadArgs{{"--frames", "-3"}, "--frames needs a whole number above 0"},
                      BadArgs{{"--frames", "1.5"}, "--frames needs a whole number above 0"},
                      BadArgs{{"--frames", "10x"}, "--frames needs a whole number above 0"},
                      BadArgs{{"--frames", "99999999999"}, "--frames needs a whole number above 0"},
                      BadArgs{{"--frames"}, "--frames needs a value"},
                      BadArgs{{"--dt", "-1"}, "--dt needs seconds above 0 and at most 1, not \"-1\""},
                      BadArgs{{"--dt", "0"}, "--dt needs seconds above 0"},
                      BadArgs{{"--dt", "2"}, "--dt needs seconds above 0"},
                      BadArgs{{"--dt", "nan"}, "--dt needs seconds above 0"},
                      BadArgs{{"--dt", "inf"}, "--dt needs seconds above 0"},
                      BadArgs{{"--dt", "0.5s"}, "--dt needs seconds above 0"},
                      BadArgs{{"--dt", ""}, "--dt needs a value"},
                      BadArgs{{"--scene"}, "--scene needs a value"},
                      BadArgs{{"check-scenes", "--headless"}, "unknown option \"--headless\""},
                      BadArgs{{"check-scenes", "--prefs", "p.db"}, "unknown option \"--prefs\""},
                      BadArgs{{"prefs"}, "prefs needs list, get KEY or set KEY VALUE"},
                      BadArgs{{"--frames=0"}, "--frames needs a whole number above 0, not \"0\""},
                      BadArgs{{"--frames="}, "--frames needs a value"},
                      BadArgs{{"--headless=yes"}, "--headless takes no value"},
                      BadArgs{{"--bogus=3"}, "unknown option \"--bogus=3\""}));

// An option's value may follow an equals sign; only the options' own names are split, so a
// prefs KEY or VALUE keeps its equals signs.
TEST(Options, ValuesAfterAnEqualsSign) {
    Options o;
    std::string error;
    // Both ways of giving a value are mixed here. "d=1.json" is a word of its own after --dump, so
    // its equals sign stays in the file name.
    ASSERT_TRUE(collect(parseOptions({"--headless", "--frames=10", "--scene=level3", "--dt=0.02", "--dump", "d=1.json"}), o,
                        error))
        << error;
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.scene, "level3");
    EXPECT_FLOAT_EQ(*o.dt, 0.02f);
    EXPECT_EQ(o.dumpFile, "d=1.json");

    Options prefs;
    // "a=b" stays whole as the KEY, while "--prefs=p.db" in the same list is split because it
    // starts with an option's name.
    ASSERT_TRUE(collect(parseOptions({"prefs", "set", "a=b", "3", "--prefs=p.db"}), prefs, error)) << error;
    EXPECT_EQ(prefs.prefsArgs, (Args{"set", "a=b", "3"}));
    EXPECT_EQ(prefs.prefsPath, "p.db");

    Options check;
    // check-scenes takes --no-render although it refuses --headless.
    ASSERT_TRUE(collect(parseOptions({"check-scenes", "--assets=dir", "--no-render"}), check, error)) << error;
    EXPECT_EQ(check.assetsDir, "dir");
    EXPECT_TRUE(check.noRender);
}
}  // namespace
}  // namespace tarla
