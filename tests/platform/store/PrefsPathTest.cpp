/*
 * Checks which file path defaultPrefsPath() picks for different XDG_DATA_HOME values, and that it
 * makes the parent folder without making the file. Each case overrides HOME and XDG_DATA_HOME for
 * the length of one test and builds the expected path from the same two temp locations.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv() or unsetenv() runs, because either may invalidate the pointer
        // getenv() returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    // Empty means the variable was unset, which is not the same as set to "": the destructor
    // unsets it in the first case and restores "" in the second.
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
    // Declared before both ScopedEnv objects and so destroyed after them: the environment stops
    // pointing here before the folder object goes.
    tarla::testing::TempDir folder;
    const std::string home = folder.file("home");
    const std::string xdg = folder.file("xdg");
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv xdgEnv("XDG_DATA_HOME", GetParam().xdgInTemp ? xdg.c_str() : GetParam().xdgOtherwise);

    const std::string path = defaultPrefsPath();

    const std::string expected = std::string(GetParam().expectedUnder) == "xdg"
                                     ? xdg + "/tarla/prefs.sqlite"
                                     : home + "/.local/share/tarla/prefs.sqlite";
    EXPECT_EQ(path, expected);
    // The test itself creates neither home nor xdg, so the folder has to come from the call above.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Environments, DefaultPrefsPathTest,
                         ::testing::Values(Environment{"xdg_set", true, nullptr, "xdg"},
                                           Environment{"xdg_unset", false, nullptr, "home"},
                                           Environment{"xdg_empty", false, "", "home"},
                                           Environment{"xdg_relative", false, "relative/data", "home"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarla::store
