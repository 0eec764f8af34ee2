#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Panel.h"
#include "shared/ui/Text.h"

namespace tarla {
// The finish panel's summary: the time the level took (from the level's start to the finish, in
// game time, so a pause does not count) and the next-level button, which opens the level that the
// finish has just unlocked with the same selection write as its menu button. Without a next level
// to offer (the last level, a free drive) the menu button moves to the middle on its own.
class FinishSummary : public Component {
public:
    Panel* finishcanvas = nullptr;
    Text* timeLabel = nullptr;
    SceneObject* nextButton = nullptr;
    SceneObject* menuButton = nullptr;  // optional

    void created();
    void update();
    void NextLevel();

    // "1:05.3" for 65.3 seconds.
    static std::string timeText(float seconds);
    // The number of a level scene ("level7" -> 7), 0 for any other scene.
    static int levelOf(const std::string& sceneName);

    static void describe(Describe<FinishSummary>& d) {
        d.field("finishcanvas", &FinishSummary::finishcanvas).required();
        d.field("timeLabel", &FinishSummary::timeLabel).required();
        d.field("nextButton", &FinishSummary::nextButton).required();
        d.field("menuButton", &FinishSummary::menuButton);
        d.op("NextLevel", &FinishSummary::NextLevel);
    }

private:
    float startTime_ = 0.0f;
    bool shown_ = false;
};
}  // namespace tarla
