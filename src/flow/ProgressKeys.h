#pragma once
#include <string>
#include <string_view>

// The progress keys in the preferences store. The flags are 0 or 1, and a flag is set only when
// it reads exactly 1; the best times are whole milliseconds.
namespace tarla::progress {
constexpr int levelCount = 25;

// "level9": the unlock flag of level 9 (and the scene name of level 9).
std::string levelKey(int level);
// 9 for "level9" (1 to levelCount), 0 for anything else. Allocates nothing.
int levelOfKey(std::string_view key);
// "level9on"
std::string levelSelectionKey(int level);
// "levelbmwon"
std::string vehicleSelectionKey(std::string_view scene);

// "level9best": level 9's best finish time in whole milliseconds (not set: never finished
// since the game kept times).
std::string bestTimeKey(int level);

// One of the keys the game reads or writes: "level2" to "level26", "level1on" to "level25on",
// "level1best" to "level25best", or a free vehicle's selection flag ("levelbmwon").
// docs/progress.md lists them.
bool isProgressKey(std::string_view key);

bool isSet(std::string_view key);

// Level n has been finished: it has a best time, or (a store from before the times were kept)
// the level after it is unlocked.
bool isFinished(int level);
// Level n's best time in milliseconds, 0 when none is kept. A value that no finish could have
// written (0 or less) counts as none.
int bestTimeMs(int level);
// Keeps `ms` as level n's best time when it beats the kept one (or none is kept); true if it did.
bool recordFinishTime(int level, int ms);
// Writes all 29 selection flags (the levels', then the free vehicles' of FreeVehicles.h) in their
// fixed order: 1 under `selected`, 0 under the others.
void writeSelection(std::string_view selected);
}  // namespace tarla::progress
