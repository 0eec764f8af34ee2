#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// The level select's marks of finished levels: each level button's "Finished" band shows once
// the level has been finished, with the best time in its "BestTime" text ("Bitti" when the store
// comes from before the times were kept).
class FinishedLevelMarks : public Component {
public:
    std::vector<SceneObject*> buttons;  // the level buttons, level 1 first

    void firstFrame();

    // What a finished level's band says: its best time, or "Bitti" without one.
    static std::string bandText(int bestMs);

    static void describe(Describe<FinishedLevelMarks>& d) {
        d.field("buttons", &FinishedLevelMarks::buttons).required();
    }
};
}  // namespace tarla
