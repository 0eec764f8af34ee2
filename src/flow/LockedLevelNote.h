#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Text.h"

namespace tarla {
// Tells the player why a level button did nothing: a short note that the level is locked and
// which level opens it. Bound on each level button after LevelAc; reads the store, never writes.
class LockedLevelNote : public Component {
public:
    Text* note = nullptr;
    float seconds = 2.5f;

    void created();
    void update();
    void Show(const std::string& level);

    static void describe(Describe<LockedLevelNote>& d) {
        d.field("note", &LockedLevelNote::note).required();
        d.field("seconds", &LockedLevelNote::seconds);
        d.op("Show", &LockedLevelNote::Show);
    }

private:
    float left_ = 0.0f;
};
}  // namespace tarla
