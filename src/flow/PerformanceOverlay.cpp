/*
 * Shows or hides the label by the player's setting on each update, and rewrites its text from the
 * last frame's timings once refreshSeconds have gathered in sinceRefresh_.
 */
#include "flow/PerformanceOverlay.h"
#include <cstdio>
#include "shared/FrameTimings.h"
#include "shared/SceneObject.h"
#include "shared/Settings.h"
#include "shared/Time.h"

namespace tarla {
namespace {
constexpr std::size_t longestText = 128;
}

void PerformanceOverlay::created() {
    // Room for the longest text, so that refreshing it never allocates.
    label->text.reserve(longestText);
    label->text.clear();
    // Starts as if a full interval had passed, so the first update that wants the overlay fills
    // the empty label at once.
    sinceRefresh_ = refreshSeconds;
}

void PerformanceOverlay::update() {
    SceneObject& shown = label->sceneObject();
    const bool wanted = Settings::get().showOverlay;
    if (shown.activeFlag() != wanted) shown.setActive(wanted);
    if (!wanted) return;
    sinceRefresh_ += Time::realFrameTime();
    if (sinceRefresh_ < refreshSeconds) return;
    sinceRefresh_ = 0.0f;
    const FrameTimings& t = Timings::lastFrame();
    char line[longestText];
    // snprintf cuts the line to 127 bytes and a terminator, which keeps it within the reserved
    // room.
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms\ngünc %.1f  fiz %.1f  geç %.1f  çiz %.1f  arayüz %.1f", t.fps,
                  t.frameMs, t.updateMs, t.physicsMs, t.afterUpdateMs, t.renderMs, t.guiMs);
    label->text.assign(line);
}
}  // namespace tarla
