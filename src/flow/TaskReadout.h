#pragma once
#include <array>
#include <vector>
#include "flow/yuklemescript.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Text.h"

namespace tarla {
// The level's task on the HUD while one runs: the wheat loading's time left, the fruit still to
// pick up and the markers still to pass. The markers are the objects carrying `isaretler` whose
// group is shown; one counts as passed once it has been shown and has hidden itself again.
class TaskReadout : public Component {
public:
    Text* label = nullptr;
    yuklemescript* yukleme = nullptr;  // optional: the vehicle's loading task

    void firstFrame();
    void update();

    static void describe(Describe<TaskReadout>& d) {
        d.field("label", &TaskReadout::label).required();
        d.field("yukleme", &TaskReadout::yukleme);
    }

private:
    struct Marker {
        SceneObject* object;
        bool shown;
    };
    std::vector<Marker> markers_;
    std::vector<SceneObject*> fruit_;
    int shownKey_ = -2;  // what the label says now, packed, so it is rebuilt only on a change
    // The three lines at their longest fit; the text is written here and copied into the
    // label's string, which has room for it from the first frame, so a change allocates nothing.
    std::array<char, 160> lines_{};
};
}  // namespace tarla
