/*
 * Checks how game settings are read from a JSON file, corrected, and written back. Constructing a
 * SettingsFile reads the file and logs what was wrong with it; store() writes. The tests put a
 * text at the path, construct the object, then look at the settings, the log and the disk, and a
 * second object on the same path shows what was really saved. The log is shared by the whole
 * process, so it is cleared before each case whose lines are counted.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "TempDir.h"
#include "platform/runtime/SettingsFile.h"
#include "shared/engine/LogBuffer.h"

namespace tarla {
namespace {
using testing::TempDir;
using testing::readFile;

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        Log::setEcho(false);
        Log::clear();
    }
    ~SettingsFileTest() override { Log::setEcho(true); }

    static int lines(Log::Level level) {
        int n = 0;
        for (const Log::Line& l : Log::lines()) n += l.level == level;
        return n;
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    TempDir dir;
    // Must stay declared after dir, which its initialiser uses.
    const std::string path = dir.file("config/tarla/settings.json");
};

struct Malformed {
    const char* name;
    const char* text;
};

TEST_F(SettingsFileTest, MalformedFileFallsBackToDefaultsIsKeptAsideAndRewrittenOnChange) {
    const Malformed cases[] = {
        {"not JSON", "{\"volume\": 0.5,"},
        {"not an object", "[0.5, true]"},
        {"a value of the wrong type", R"({"volume": "loud", "mute": true})"},
        {"empty", ""},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        dir.write("config/tarla/settings.json", c.text);
        // Removes the copy set aside by the previous case, so that the one found below comes from
        // this case.
        std::filesystem::remove(path + ".bad");

        SettingsFile file(path);
        // One bad value discards the whole file: in the wrong type case the valid "mute": true is
        // dropped as well.
        EXPECT_EQ(file.settings(), GameSettings{});
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(lines(Log::Level::Error), 1);
        EXPECT_NE(Log::lines()[0].text.find(path), std::string::npos) << Log::lines()[0].text;
        EXPECT_EQ(readFile(path + ".bad"), c.text);
        // The bad file is moved, not copied, and no defaults are written in its place until a
        // setting changes.
        EXPECT_FALSE(exists(path));

        GameSettings changed;
        changed.mute = true;
        file.store(changed);
        EXPECT_EQ(SettingsFile(path).settings(), changed);
        // Storing new settings leaves the player's old text as it was.
        EXPECT_EQ(readFile(path + ".bad"), c.text);
    }
}

TEST_F(SettingsFileTest, MissingFileMeansDefaultsWithOneInfoLineAndIsWrittenOnChange) {
    SettingsFile file(path);
    EXPECT_EQ(file.settings(), GameSettings{});
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(lines(Log::Level::Info), 1);
    EXPECT_FALSE(exists(path));

    // These values all differ from the defaults, so a field lost in writing or reading would come
    // back as its default and fail the comparison.
    GameSettings s;
    s.volume = 0.3f;
    s.controlScheme = "tilt";
    s.showOverlay = true;
    s.tiltSensitivity = 2.5f;
    s.effects = false;
    s.resolutionScale = 0.75f;
    file.store(s);
    // Drops the line about the missing file, so the check below covers only the second reading.
    Log::clear();
    const GameSettings back = SettingsFile(path).settings();
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(back, s);
}

TEST_F(SettingsFileTest, MissingKeysKeepDefaultsAndValuesOutOfRangeAreBroughtIn) {
    dir.write("config/tarla/settings.json", R"({"volume": 3, "controlScheme": "joystick", "showOverlay": true})");
    const GameSettings s = SettingsFile(path).settings();
    // Volume and control scheme give a line each; the keys that are absent take their defaults
    // without one.
    EXPECT_EQ(lines(Log::Level::Info), 2) << "one line for each value brought in";
    EXPECT_EQ(s.volume, 1.0f);
    EXPECT_EQ(s.controlScheme, "wheel");
    EXPECT_TRUE(s.showOverlay);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.resolutionScale, 1.0f);
}
// A number out of range goes to the nearest limit (5 becomes 1, 0.1 becomes 0.25), an unknown name
// goes to the default, and an unknown key is passed over without rejecting the file.
struct Correction {
    const char* name;
    const char* text;
    const char* line;  // the one line it logs, after the file's path
};

TEST_F(SettingsFileTest, EachCorrectedValueIsSaidOnceWithItsPlaceAndWhatIsUsed) {
    const Correction cases[] = {
        {"volume over the top", R"({"volume": 5})", "/volume: 5 is not a value it takes; using 1"},
        {"resolution too small", R"({"resolutionScale": 0.1})", "/resolutionScale: 0.1 is not a value it takes; using 0.25"},
        {"unknown control scheme", R"({"controlScheme": "joystick"})",
         "/controlScheme: \"joystick\" is not a value it takes; using \"wheel\""},
        {"misspelt key", R"({"volum": 0.5})", "/volum: not a setting; ignored"},
    };
    for (const Correction& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        dir.write("config/tarla/settings.json", c.text);
        SettingsFile file(path);
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, Log::Level::Info);
        const std::string& line = Log::lines()[0].text;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
    }
    Log::clear();
    dir.write("config/tarla/settings.json", R"({"volume": 0.5, "controlScheme": "tilt", "mute": true})");
    SettingsFile good(path);
    EXPECT_TRUE(Log::lines().empty()) << "values it takes are not mentioned";
}
}  // namespace
}  // namespace tarla
