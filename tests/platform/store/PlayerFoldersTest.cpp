/*
 * Covers where the settings and prefs files are placed for different values of HOME and the XDG
 * variables. ScopedEnv sets the variables for the length of a test, then defaultPrefsPath() or
 * playerFolders() is called and its paths are compared with ones built by hand. The environment
 * belongs to the whole process, so the old values must come back before another test runs. When
 * HOME is unusable, the expected paths come from the password database instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/store/PlayerFolders.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty old value is still a value: it is set again as empty, and the variable is
        // removed only if it did not exist before.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct Environment {
    const char* name;
    bool xdgInTemp;            // XDG_DATA_HOME points into the temp folder
    const char* xdgOtherwise;  // else this value (null: unset)
    const char* expectedUnder; // "xdg" or "home"
};

class DefaultPrefsPathTest : public ::testing::TestWithParam<Environment> {};

TEST_P(DefaultPrefsPathTest, FollowsXdgRulesAndMakesTheFolder) {
    tarla::testing::TempDir folder;
    const std::string home = folder.file("home");
    fs::create_directory(home);
    const std::string xdg = folder.file("xdg");
    ScopedEnv homeEnv("HOME", home.c_str());
    // Declared after folder, so the variables are restored before the temporary folder goes away.
    ScopedEnv xdgEnv("XDG_DATA_HOME", GetParam().xdgInTemp ? xdg.c_str() : GetParam().xdgOtherwise);

    const std::string path = defaultPrefsPath();

    const std::string expected = std::string(GetParam().expectedUnder) == "xdg"
                                     ? xdg + "/tarla/prefs.sqlite"
                                     : home + "/.local/share/tarla/prefs.sqlite";
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
    // The call makes the parent folder but not the store file itself.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(playerFolders().note, "") << "the usual place";
}

// An empty or relative XDG_DATA_HOME counts as unset, as the XDG rules ask, so those rows expect
// the path under home. The name field becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Environments, DefaultPrefsPathTest,
                         ::testing::Values(Environment{"xdg_set", true, nullptr, "xdg"},
                                           Environment{"xdg_unset", false, nullptr, "home"},
                                           Environment{"xdg_empty", false, "", "home"},
                                           Environment{"xdg_relative", false, "relative/data", "home"}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string passwordDatabaseHome() {
    const passwd* entry = ::getpwuid(::getuid());
    // No entry, or an entry without a folder, gives an empty string, which the test below treats
    // as having no fallback.
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

struct OddHome {
    const char* name;
    std::optional<std::string> home;  // "MISSING" is replaced by a path in the temp folder that does not exist
    const char* said;                 // in the note
};

void PrintTo(const OddHome& c, std::ostream* os) { *os << c.name; }

class OddHomeTest : public ::testing::TestWithParam<OddHome> {};

// Neither file goes under the current folder or a made-up home: both follow the one rule, and the note
// says where they are. playerFolders() itself creates nothing, so this never writes into a real home.
TEST_P(OddHomeTest, BothFilesGoUnderThePasswordDatabaseHomeAndTheNoteSaysWhere) {
    tarla::testing::TempDir folder;
    const std::string missing = folder.file("no/such/home");
    std::optional<std::string> home = GetParam().home;
    // The temporary folder's path is known only at run time, so the table holds a marker that is
    // swapped here.
    if (home == "MISSING") home = missing;
    // Null makes ScopedEnv unset HOME, which keeps "unset" and "empty" apart as two cases.
    ScopedEnv homeEnv("HOME", home ? home->c_str() : nullptr);
    // Both XDG variables are removed, since a value from the machine running the test would decide
    // the paths before HOME mattered.
    ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);

    const PlayerFolders folders = playerFolders();

    const std::string fallback = passwordDatabaseHome();
    std::error_code ec;
    // The outcome depends on the account running the test. Without a usable folder in the password
    // database both paths are empty and the note says nothing is kept; otherwise both files sit
    // under that folder.
    if (fallback.empty() || fallback == "/" || !fs::is_directory(fallback, ec)) {
        EXPECT_EQ(folders.settingsFile, "");
        EXPECT_EQ(folders.prefsFile, "");
        EXPECT_NE(folders.note.find("kept for this run only"), std::string::npos) << folders.note;
    } else {
        EXPECT_EQ(folders.settingsFile, fallback + "/.config/tarla/settings.json");
        EXPECT_EQ(folders.prefsFile, fallback + "/.local/share/tarla/prefs.sqlite");
        EXPECT_NE(folders.note.find(folders.settingsFile), std::string::npos) << folders.note;
        EXPECT_NE(folders.note.find(folders.prefsFile), std::string::npos) << folders.note;
    }
    EXPECT_NE(folders.note.find(GetParam().said), std::string::npos) << folders.note;
    // Looks at the topmost missing folder, so a partly created "no/such/home" would be noticed
    // too.
    EXPECT_FALSE(fs::exists(folder.file("no"))) << "a missing home is never created";
}

INSTANTIATE_TEST_SUITE_P(Homes, OddHomeTest,
                         ::testing::Values(OddHome{"unset", std::nullopt, "HOME is unset"},
                                           OddHome{"empty", "", "HOME is empty"},
                                           OddHome{"relative", "some/folder", "is not an absolute path"},
                                           OddHome{"missing", "MISSING", "is not a folder that exists"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFolders, XdgFoldersNeedNoHomeAtAll) {
    tarla::testing::TempDir folder;
    ScopedEnv homeEnv("HOME", nullptr);
    // The temporary string lives until the end of this statement, which is enough because setenv
    // copies the value.
    ScopedEnv xdgData("XDG_DATA_HOME", folder.file("data").c_str());
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", folder.file("config").c_str());
    const PlayerFolders folders = playerFolders();
    EXPECT_EQ(folders.prefsFile, folder.file("data/tarla/prefs.sqlite"));
    EXPECT_EQ(folders.settingsFile, folder.file("config/tarla/settings.json"));
    // An empty note means nothing unusual to tell: an unset HOME does not matter when both XDG
    // folders are given.
    EXPECT_EQ(folders.note, "");
}

}  // namespace
}  // namespace tarla::store
