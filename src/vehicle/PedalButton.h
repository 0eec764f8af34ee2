#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"
#include "shared/PointerEvent.h"
#include "shared/ui/Image.h"
#include "shared/ui/UiRect.h"

namespace tarla {

// An on-screen pedal: while a finger holds it, the vehicle's throttle/brake input is `value`
// (+1 throttle, -1 brake and reverse); letting go gives the axis back. It looks pressed (pushed
// down, shorter and darker) while it is held, and while the keys or a gamepad press the same way.
class PedalButton : public Component {
public:
    ArabaScript* araba = nullptr;
    float value = 1.0f;
    bool held = false;

    void firstFrame();
    void pointerDown(const PointerEvent&);
    void pointerUp(const PointerEvent&);
    void afterUpdate();
    bool looksPressed() const { return shownPressed_; }

    static void describe(Describe<PedalButton>& d) {
        d.field("araba", &PedalButton::araba).required();
        d.field("value", &PedalButton::value);
    }

private:
    Image* image_ = nullptr;
    UiRect* rect_ = nullptr;
    Color restColour_{1.0f};
    vec2 restPosition_{0.0f};
    vec2 restSize_{0.0f};
    bool shownPressed_ = false;
};
}  // namespace tarla
