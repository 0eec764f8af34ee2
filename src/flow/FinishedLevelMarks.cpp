/*
 * Goes over the level buttons once, on the first frame, and sets each one's band from the progress
 * store. The times go through FinishSummary::timeText, so they read as on the finish panel.
 */
#include "flow/FinishedLevelMarks.h"
#include "flow/FinishSummary.h"
#include "flow/ProgressKeys.h"
#include "shared/SceneObject.h"
#include "shared/ui/Text.h"

namespace tarla {
std::string FinishedLevelMarks::bandText(int bestMs) {
    return bestMs > 0 ? FinishSummary::timeText(float(bestMs) / 1000.0f) : "Bitti";
}

void FinishedLevelMarks::firstFrame() {
    // Stops at the shorter of the button list and the level count; buttons[0] is level 1.
    for (size_t i = 0; i < buttons.size() && int(i) < progress::levelCount; ++i) {
        const int n = int(i) + 1;
        SceneObject* band = buttons[i]->find("Finished");
        if (!band) continue;  // a button made without the band
        const bool finished = progress::isFinished(n);
        band->setActive(finished);
        if (!finished) continue;
        if (SceneObject* time = band->find("BestTime"))
            if (Text* text = time->findComponent<Text>()) text->text = bandText(progress::bestTimeMs(n));
    }
}
}  // namespace tarla
