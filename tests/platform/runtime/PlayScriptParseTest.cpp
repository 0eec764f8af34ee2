// Reading play scripts: one JSON object a line; a bad line is reported with its line number.
#include <gtest/gtest.h>
#include <ostream>
#include "TempDir.h"
#include "platform/runtime/PlayScript.h"
#include "Collect.h"

namespace tarla {
namespace {
using Kind = PlayScript::Step::Kind;

// The text has 13 lines, two of them blank, which gives 11 steps. It also mixes line endings: one
// line ends in \r\n, one holds nothing but spaces, and the last has no line end at all.
TEST(PlayScriptParse, ReadsEveryKindOfStep) {
    const std::string text =
        "{\"wait\": 3}\n"
        "\n"
        "{\"wait_seconds\": 1.5}\r\n"
        "{\"wait_scene\": \"level1\", \"timeout\": 20}\n"
        "{\"wait_visible\": \"Canvas/Play\"}\n"
        "   \n"
        "{\"press\": \"LevelButton9\"}\n"
        "{\"pointer\": [100, 200.5], \"down\": true}\n"
        "{\"pointer\": [110, 200]}\n"
        "{\"key\": \"escape\", \"down\": false}\n"
        "{\"dump\": \"out.json\"}\n"
        "{\"screenshot\": \"shot.png\"}\n"
        "{\"drive_along\": \"Route\", \"vehicle\": \"Truck\", \"radius\": 4}";
    PlayScript script;
    DataErrors errors;
    // The message looks at errors[0] only if there is one, because the parse could fail without
    // adding to the list.
    ASSERT_TRUE(collect(script.parse(text, "play.jsonl"), errors)) << (errors.empty() ? "" : errors[0].text());
    const auto& s = script.steps();
    // An ASSERT, because the lines below index up to s[10] and would read past the end of a
    // shorter list.
    ASSERT_EQ(s.size(), 11u);
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_EQ(s[0].frames, 3);
    EXPECT_EQ(s[1].kind, Kind::WaitSeconds);
    EXPECT_FLOAT_EQ(s[1].seconds, 1.5f);
    EXPECT_EQ(s[1].line, 3) << "blank lines still count";
    EXPECT_EQ(s[2].kind, Kind::WaitScene);
    EXPECT_EQ(s[2].text, "level1");
    EXPECT_FLOAT_EQ(s[2].timeout, 20.0f);
    EXPECT_EQ(s[3].kind, Kind::WaitVisible);
    EXPECT_EQ(s[3].text, "Canvas/Play");
    EXPECT_EQ(s[4].kind, Kind::Press);
    EXPECT_EQ(s[4].line, 7);
    EXPECT_EQ(s[5].kind, Kind::Pointer);
    EXPECT_EQ(s[5].point, vec2(100.0f, 200.5f));
    // hasDown tells whether the line had "down" at all, and down holds its value. Three cases
    // follow for a pointer: a press, a release, and a plain move when the word is absent.
    EXPECT_TRUE(s[5].hasDown && s[5].down);
    EXPECT_EQ(s[6].kind, Kind::Pointer);
    EXPECT_FALSE(s[6].hasDown) << "a move";
    EXPECT_EQ(s[7].kind, Kind::Key);
    EXPECT_EQ(s[7].text, "escape");
    // A release: "down" was given, and it was false. Looking at down alone could not tell this
    // from a line without the word.
    EXPECT_TRUE(s[7].hasDown && !s[7].down);
    EXPECT_EQ(s[8].kind, Kind::Dump);
    EXPECT_EQ(s[9].kind, Kind::Screenshot);
    EXPECT_EQ(s[10].kind, Kind::DriveAlong);
    EXPECT_EQ(s[10].text, "Route");
    EXPECT_EQ(s[10].vehicle, "Truck");
    EXPECT_FLOAT_EQ(s[10].radius, 4.0f);
    // The line gives no timeout, so this is the default for a drive, longer than the 60 s a wait
    // gets.
    EXPECT_FLOAT_EQ(s[10].timeout, 180.0f);
    // Parsing stores the steps and runs none of them, so a script with steps is not finished yet.
    EXPECT_FALSE(script.finished());
}

// line is one line of a script as it would stand in the file; message is a part of the error
// expected for it.
struct BadLine {
    const char* line;
    const char* message;
};
// How the case shows in test names.
void PrintTo(const BadLine& v, std::ostream* os) { *os << v.line; }

class PlayScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptBadLineTest, IsReportedWithItsLine) {
    const std::string text = std::string("{\"wait\": 1}\n\n") + GetParam().line + "\n{\"wait\": 2}\n";
    PlayScript script;
    DataErrors errors;
    EXPECT_FALSE(collect(script.parse(text, "scripts/menu.jsonl"), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scripts/menu.jsonl");
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].text();
}

// The large numbers fail at different points. 1e999 is beyond a double, so the JSON parser itself
// refuses it. 1e308 fits a double and is stopped by the limit of 3600 s. 1e39 fits a double but
// not the float of a coordinate. 18446744073709551615 is the largest unsigned 64-bit number, too
// big for a signed count of frames. A key step must say "down", unlike a pointer step, which is a
// move without it. An empty object is an unknown step, while an array or a bare string is not a
// JSON object.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptBadLineTest,
    ::testing::Values(BadLine{"{\"wait\": -1}", "\"wait\" needs a whole number of frames"},
                      BadLine{"{\"wait\": 2.5}", "\"wait\" needs a whole number of frames"},
                      BadLine{"{\"wait\": \"2\"}", "\"wait\" needs a whole number of frames"},
                      BadLine{"{\"wait_seconds\": -0.5}", "\"wait_seconds\" needs a number of seconds"},
                      BadLine{"{\"wait_seconds\": null}", "\"wait_seconds\" needs a number of seconds"},
                      BadLine{"{\"wait_scene\": \"\"}", "\"wait_scene\" needs a non-empty string"},
                      BadLine{"{\"wait_visible\": 3}", "\"wait_visible\" needs a non-empty string"},
                      BadLine{"{\"press\": null}", "\"press\" needs a non-empty string"},
                      BadLine{"{\"pointer\": [10]}", "\"pointer\" needs [x, y]"},
                      BadLine{"{\"pointer\": [10, \"y\"]}", "\"pointer\" needs [x, y]"},
                      BadLine{"{\"pointer\": {\"x\": 1, \"y\": 2}}", "\"pointer\" needs [x, y]"},
                      BadLine{"{\"pointer\": [10, 20], \"down\": \"yes\"}", "\"down\" needs true or false"},
                      BadLine{"{\"key\": \"jump\", \"down\": true}", "unknown key \"jump\""},
                      BadLine{"{\"key\": \"up\"}", "a key step needs \"down\""},
                      BadLine{"{\"key\": \"up\", \"down\": 1}", "\"down\" needs true or false"},
                      BadLine{"{\"wait_scene\": \"menu\", \"timeout\": 0}", "\"timeout\" needs a positive number"},
                      BadLine{"{\"wait_visible\": \"X\", \"timeout\": \"long\"}", "\"timeout\" needs a positive number"},
                      BadLine{"{\"dump\": \"\"}", "\"dump\" needs a non-empty string"},
                      BadLine{"{\"drive_along\": \"\"}", "\"drive_along\" needs a non-empty string"},
                      BadLine{"{\"drive_along\": \"Route\", \"radius\": 0}", "\"radius\" needs a positive number"},
                      BadLine{"{\"drive_along\": \"Route\", \"vehicle\": 5}", "\"vehicle\" needs an object name"},
                      BadLine{"{\"pointer\": [10, 20], \"id\": 11}", "\"id\" needs a whole number from 0 to 10"},
                      BadLine{"{\"pointer\": [10, 20], \"id\": -1}", "\"id\" needs a whole number from 0 to 10"},
                      BadLine{"{\"pointer\": [10, 20], \"id\": 1.5}", "\"id\" needs a whole number from 0 to 10"},
                      BadLine{"{\"key\": \"up\", \"down\": true, \"id\": 1}", "\"id\" belongs to a pointer step"},
                      BadLine{"{\"sensor\": [0, 9.8]}", "\"sensor\" needs [x, y, z]"},
                      BadLine{"{\"sensor\": [0, \"g\", 0]}", "\"sensor\" needs [x, y, z]"},
                      BadLine{"{\"frame_time\": 0}", "\"frame_time\" needs seconds above 0 and at most 1"},
                      BadLine{"{\"frame_time\": 2}", "\"frame_time\" needs seconds above 0 and at most 1"},
                      BadLine{"{\"fly\": 1}", "unknown step"},
                      BadLine{"{}", "unknown step"},
                      BadLine{"{\"wait\": 1", "not a JSON object"},
                      BadLine{"[{\"wait\": 1}]", "not a JSON object"},
                      BadLine{"\"wait\"", "not a JSON object"},
                      BadLine{"wait 1", "not a JSON object"},
                      // Numbers no double holds are a bad line, not an exception out of the parser.
                      BadLine{"{\"wait_seconds\": 1e999}", "number overflow"},
                      BadLine{"{\"wait\": -123123e100000}", "number overflow"},
                      BadLine{"{\"pointer\": [1e39, 0]}", "\"pointer\" needs [x, y]"},
                      BadLine{"{\"wait\": 18446744073709551615}", "\"wait\" needs a whole number of frames"},
                      // A wait that would outlast any run.
                      BadLine{"{\"wait_seconds\": 1e308}", "\"wait_seconds\" needs a number of seconds from 0 to 3600"},
                      BadLine{"{\"wait_scene\": \"menu\", \"timeout\": 1e30}", "\"timeout\" needs a positive number"},
                      BadLine{"{\"wait_scene\": \"menu\", \"timeout_frames\": 0}", "\"timeout_frames\" needs a whole number"},
                      // One action a step.
                      BadLine{"{\"wait\": 1, \"press\": \"X\"}", "a step does one thing; this one has \"wait\" and \"press\""},
                      BadLine{"{\"dump\": \"a.json\", \"screenshot\": \"a.png\"}", "\"dump\" and \"screenshot\""}));

// The budget in frames is set while parsing, beside the timeout in seconds. It ends a wait whose
// seconds never pass because game time stands still.
TEST(PlayScriptParse, EveryWaitHasAFrameBudget) {
    PlayScript script;
    DataErrors errors;
    ASSERT_TRUE(collect(script.parse("{\"wait_seconds\": 2}\n{\"wait_scene\": \"level1\", \"timeout_frames\": 30}\n"
                             "{\"wait_visible\": \"X\"}\n",
                             "s.jsonl"), errors));
    const auto& s = script.steps();
    // 2 s at 240 frames is 480, and 600 more makes 1080 frames.
    EXPECT_EQ(s[0].timeoutFrames, 2 * 240 + 600) << "game time held at up to 240 frames a second, and some slack";
    // A given timeout_frames replaces the computed budget, with no slack added to it.
    EXPECT_EQ(s[1].timeoutFrames, 30);
    // Without a timeout the wait gets 60 s, so the budget is 60 * 240 + 600 = 15000 frames.
    EXPECT_EQ(s[2].timeoutFrames, 60 * 240 + 600);
}

// Reading goes on after a bad line, so one run shows the author of a script all the mistakes in
// it.
TEST(PlayScriptParse, ReportsEveryBadLineAndKeepsNoSteps) {
    PlayScript script;
    DataErrors errors;
    EXPECT_FALSE(collect(script.parse("{\"wait\": 1}\n{\"fly\": 1}\n{\"press\": \"A\"}\r\n{\"key\": \"up\"}\n", "s.jsonl"), errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 4);
    // rfind from position 0 gives 0 only if the text starts with this, so the error must open with
    // file, line and a colon.
    EXPECT_EQ(errors[0].text().rfind("s.jsonl:2: ", 0), 0u) << errors[0].text();
}

TEST(PlayScriptParse, AMisspeltOptionIsNotIgnored) {
    // "timout" is not "timeout": a script that silently waits 60 s instead of failing fast is a bad script.
    PlayScript script;
    DataErrors errors;
    // The step itself is good and the one fault is the unknown word, so it is the word that must
    // appear in the message.
    EXPECT_FALSE(collect(script.parse("{\"wait_scene\": \"menu\", \"timout\": 2}\n", "s.jsonl"), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 1);
    EXPECT_NE(errors[0].message.find("timout"), std::string::npos) << errors[0].text();
}

// Reads a real file through load, which takes a path where parse takes the text and a name for its
// errors.
TEST(PlayScriptParse, LoadsFromAFile) {
    testing::TempDir dir;
    const std::string path = dir.write("s.jsonl", "{\"wait\": 1}\n");
    PlayScript script;
    DataErrors errors;
    EXPECT_TRUE(collect(script.load(path), errors));
    EXPECT_EQ(script.steps().size(), 1u);
    // The same script object is loaded again from a path that does not exist. That is reported as
    // an ordinary error naming the file, so a mistyped path can be seen at once.
    EXPECT_FALSE(collect(script.load(dir.file("missing.jsonl")), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text().find("missing.jsonl"), std::string::npos);
}
}  // namespace
}  // namespace tarla
