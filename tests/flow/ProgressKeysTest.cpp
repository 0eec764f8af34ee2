// The keys the `tarla prefs` command lets through without --force: exactly the game's own.
#include <gtest/gtest.h>
#include "flow/ProgressKeys.h"

namespace tarla {
namespace {
TEST(ProgressKeys, TheGamesKeysAreKnownAndNoOthers) {
    // Starts at 2 because "level1" is refused below, as is "level27", one past the end.
    for (int n = 2; n <= 26; ++n) EXPECT_TRUE(progress::isProgressKey("level" + std::to_string(n))) << n;
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(progress::isProgressKey(progress::levelSelectionKey(n))) << n;
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(progress::isProgressKey(progress::bestTimeKey(n))) << n;
    EXPECT_EQ(progress::bestTimeKey(9), "level9best");
    for (const char* vehicle : {"crysler", "chiron", "bmw", "gtr"})
        EXPECT_TRUE(progress::isProgressKey(progress::vehicleSelectionKey(vehicle))) << vehicle;
    // Mostly near misses: a number outside its range, a leading zero, another letter case, a
    // trailing space or no number at all. "level26" is a key, but "level26on" and "level26best"
    // are not, since selections and best times stop at 25.
    for (const char* other : {"level1", "level27", "level26on", "level0on", "level02", "levelon", "level", "Level2",
                              "level2 ", "levelbmw", "leveltractoron", "foo", "",
                              "level26best", "level0best", "levelbest", "level01best", "level3Best", "level3best "})
        EXPECT_FALSE(progress::isProgressKey(other)) << other;
}
}  // namespace
}  // namespace tarla
