#pragma once
#include <string>
#include <string_view>

// The progress keys in the preferences store. Every value the game writes is 0 or 1, and a
// flag is set only when it reads exactly 1.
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

// One of the keys the game reads or writes: "level2" to "level26", "level1on" to "level25on", or
// a free vehicle's selection flag ("levelbmwon"). docs/progress.md lists them.
bool isProgressKey(std::string_view key);

bool isSet(std::string_view key);
// Writes all 29 selection flags (the levels', then the free vehicles' of FreeVehicles.h) in their
// fixed order: 1 under `selected`, 0 under the others.
void writeSelection(std::string_view selected);
}  // namespace tarla::progress
