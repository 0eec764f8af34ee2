/*
 * Reacts once to the finish panel being enabled: update takes the elapsed game time, shows it,
 * hands it to the progress store in milliseconds and decides whether the next-level button
 * appears. shown_ keeps later frames from repeating this, so the next level's unlock flag must
 * already be written when update first sees the panel.
 */
#include "flow/FinishSummary.h"
#include <cmath>
#include <cstdio>
#include "flow/ProgressKeys.h"
#include "shared/Scene.h"
#include "shared/Scenes.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/ui/UiRect.h"

namespace tarla {
std::string FinishSummary::timeText(float seconds) {
    // Rounds to whole tenths before splitting, so the carry is right: 59.96 s gives 600 tenths and
    // reads "1:00.0", never "0:60.0".
    const int tenths = int(std::lround(std::max(0.0f, seconds) * 10.0f));
    char out[32];
    std::snprintf(out, sizeof out, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return out;
}

int FinishSummary::levelOf(const std::string& sceneName) {
    for (int n = 1; n <= progress::levelCount; ++n)
        if (sceneName == progress::levelKey(n)) return n;
    return 0;
}

void FinishSummary::created() {
    startTime_ = Time::gameTime();
    nextButton->setActive(false);
}

void FinishSummary::update() {
    if (shown_ || !finishcanvas->enabled) return;
    shown_ = true;
    const float seconds = Time::gameTime() - startTime_;
    timeLabel->text = "Süre: " + timeText(seconds);
    const int n = levelOf(sceneObject().scene().name());
    if (n >= 1) progress::recordFinishTime(n, int(std::lround(seconds * 1000.0f)));
    const bool next = n >= 1 && n < progress::levelCount && progress::isSet(progress::levelKey(n + 1));
    nextButton->setActive(next);
    if (UiRect* menu = menuButton ? menuButton->findComponent<UiRect>() : nullptr; menu && !next)
        menu->position.x = 0.0f;
}

void FinishSummary::NextLevel() {
    const int n = levelOf(sceneObject().scene().name());
    // Checks the flag again, since this operation can be called apart from the button's
    // visibility.
    if (n < 1 || n >= progress::levelCount || !progress::isSet(progress::levelKey(n + 1))) return;
    progress::writeSelection(progress::levelSelectionKey(n + 1));
    Scenes::load(progress::levelKey(n + 1));
}
}  // namespace tarla
