/*
 * Maps level numbers to group members through one table, which both the first-frame activation and
 * the field registration use.
 */
#include "flow/levelchange.h"
#include "flow/ProgressKeys.h"
#include "shared/SceneObject.h"

namespace tarla {
namespace {
constexpr int groupCount = 10;
// Ordered by level: entry 0 is level 1, so group() accepts 1 to groupCount only.
constexpr SceneObject* levelchange::*groups[groupCount] = {
    &levelchange::level1objects, &levelchange::level2objects, &levelchange::level3objects,
    &levelchange::level4objects, &levelchange::level5objects, &levelchange::level6objects,
    &levelchange::level7objects, &levelchange::level8objects, &levelchange::level9objects,
    &levelchange::level10objects,
};
}  // namespace

SceneObject* levelchange::group(int level) const { return this->*groups[level - 1]; }

void levelchange::firstFrame() {
    // Each key is tested on its own, so several set keys would activate several groups.
    for (int n = 1; n <= groupCount; ++n)
        // A scene may carry fewer than ten groups.
        if (group(n) && progress::isSet(progress::levelSelectionKey(n))) group(n)->setActive(true);
}

void levelchange::describe(Describe<levelchange>& d) {
    for (int n = 1; n <= groupCount; ++n) d.field("level" + std::to_string(n) + "objects", groups[n - 1]);
}
}  // namespace tarla
