/*
 * Show writes the note and sets left_, which update counts down in real time until it hides the
 * note again. Pressing another locked level replaces the text and restarts the full time.
 */
#include "flow/LockedLevelNote.h"
#include "flow/NumberSuffix.h"
#include "flow/ProgressKeys.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"

namespace tarla {
void LockedLevelNote::created() { note->sceneObject().setActive(false); }

void LockedLevelNote::update() {
    if (left_ <= 0.0f) return;
    left_ -= Time::realFrameTime();
    if (left_ <= 0.0f) note->sceneObject().setActive(false);
}

void LockedLevelNote::Show(const std::string& level) {
    for (int n = 2; n <= progress::levelCount; ++n) {
        // Level 1 and unknown names match nothing, so they leave the note as it is.
        if (level != progress::levelKey(n) || progress::isSet(level)) continue;
        note->text = "Seviye " + std::to_string(n) + " kilitli: önce Seviye " + std::to_string(n - 1) +
                     accusativeSuffix(n - 1) + " bitir";
        note->sceneObject().setActive(true);
        left_ = seconds;
    }
}
}  // namespace tarla
