#include "flow/ProgressKeys.h"
#include "shared/Prefs.h"

namespace tarla::progress {
std::string levelKey(int level) { return "level" + std::to_string(level); }
std::string levelSelectionKey(int level) { return levelKey(level) + "on"; }
std::string vehicleSelectionKey(std::string_view scene) { return "level" + std::string(scene) + "on"; }

bool isSet(std::string_view key) { return Prefs::readInt(key) == 1; }

void writeSelection(std::string_view selected) {
    for (int n = 1; n <= levelCount; ++n) {
        const std::string key = levelSelectionKey(n);
        Prefs::writeInt(key, key == selected ? 1 : 0);
    }
    for (std::string_view scene : vehicleScenes) {
        const std::string key = vehicleSelectionKey(scene);
        Prefs::writeInt(key, key == selected ? 1 : 0);
    }
}
}  // namespace tarla::progress
