/*
 * Builds and recognises the store's key names and is the layer through which progress is read and
 * written. The key builders and levelOfKey must agree on the format, as isProgressKey strips a
 * suffix and passes the rest to levelOfKey. Finish times and selection flags are written here,
 * while the unlock flags are only read.
 */
#include "flow/ProgressKeys.h"
#include <algorithm>
#include "flow/FreeVehicles.h"
#include "shared/Prefs.h"

namespace tarla::progress {
std::string levelKey(int level) { return "level" + std::to_string(level); }
int levelOfKey(std::string_view key) {
    constexpr std::string_view prefix = "level";
    // Allows one or two characters after the prefix, so n stays below 100 and cannot overflow.
    if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 2) return 0;
    if (key[prefix.size()] == '0') return 0;  // "level01" is no level's key
    int n = 0;
    for (char c : key.substr(prefix.size())) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= levelCount ? n : 0;
}

std::string levelSelectionKey(int level) { return levelKey(level) + "on"; }
std::string vehicleSelectionKey(std::string_view scene) { return "level" + std::string(scene) + "on"; }
std::string bestTimeKey(int level) { return levelKey(level) + "best"; }

bool isProgressKey(std::string_view key) {
    // "level26": finishing the last level writes it, though no level 26 exists to open.
    if (key == "level26") return true;
    const int unlocked = levelOfKey(key);
    // "level1" is left out, as the first level has no unlock flag; "level1on" and "level1best"
    // pass further down.
    if (unlocked >= 2) return true;
    if (key.ends_with("best") && levelOfKey(key.substr(0, key.size() - 4)) >= 1) return true;
    if (key.ends_with("on")) {
        const std::string_view flagged = key.substr(0, key.size() - 2);
        if (levelOfKey(flagged) >= 1) return true;
        // Compares the parts in place rather than building a key for each vehicle; 5 is the length
        // of "level".
        for (const FreeVehicle& vehicle : freeVehicles)
            if (flagged.size() == 5 + vehicle.scene.size() && flagged.starts_with("level") &&
                flagged.substr(5) == vehicle.scene)
                return true;
    }
    return false;
}

bool isSet(std::string_view key) { return Prefs::readInt(key) == 1; }

// For level 25 this reads "level26", a flag that opens no level but still tells that the last one
// was finished.
bool isFinished(int level) { return bestTimeMs(level) > 0 || isSet(levelKey(level + 1)); }

int bestTimeMs(int level) { return std::max(0, Prefs::readInt(bestTimeKey(level))); }

bool recordFinishTime(int level, int ms) {
    ms = std::max(1, ms);  // a kept time is never 0, which reads as none
    const int best = bestTimeMs(level);
    // An equal time is not written again: with 65300 kept, 65300 returns false and 65299 replaces
    // it.
    if (best > 0 && best <= ms) return false;
    Prefs::writeInt(bestTimeKey(level), ms);
    return true;
}

void writeSelection(std::string_view selected) {
    for (int n = 1; n <= levelCount; ++n) {
        const std::string key = levelSelectionKey(n);
        // Every flag is written, not just the chosen one, so an earlier selection is cleared. A
        // key that matches none leaves all flags at 0.
        Prefs::writeInt(key, key == selected ? 1 : 0);
    }
    for (const FreeVehicle& vehicle : freeVehicles) {
        const std::string key = vehicleSelectionKey(vehicle.scene);
        Prefs::writeInt(key, key == selected ? 1 : 0);
    }
}
}  // namespace tarla::progress
