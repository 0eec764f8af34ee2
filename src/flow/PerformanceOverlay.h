#pragma once
#include <string>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Text.h"

namespace tarla {
// The frame-time figures in a corner, while the player's settings ask for them. The text is
// refreshed a few times a second of real time so that it can be read.
class PerformanceOverlay : public Component {
public:
    Text* label = nullptr;
    float refreshSeconds = 0.25f;

    void created();
    void update();

    static void describe(Describe<PerformanceOverlay>& d) {
        d.field("label", &PerformanceOverlay::label).required();
        d.field("refreshSeconds", &PerformanceOverlay::refreshSeconds);
    }

private:
    float sinceRefresh_ = 0.0f;
};
}  // namespace tarla
