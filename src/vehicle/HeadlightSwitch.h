#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Image.h"
#include "shared/ui/Text.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
// The headlights button: each press turns the headlights the other way, and the button shows
// which way they are wanted (its label, and the lit sprite while they are on). The wish holds with
// the engine off too; the vehicle lights them when it runs.
class HeadlightSwitch : public Component {
public:
    ArabaScript* araba = nullptr;
    Text* label = nullptr;
    Image* image = nullptr;
    Sprite* onSprite = nullptr;
    Sprite* offSprite = nullptr;

    void firstFrame();
    void toggle();
    bool on() const { return on_; }

    static void describe(Describe<HeadlightSwitch>& d) {
        d.field("araba", &HeadlightSwitch::araba).required();
        d.field("label", &HeadlightSwitch::label).required();
        d.field("image", &HeadlightSwitch::image).required();
        d.field("onSprite", &HeadlightSwitch::onSprite).required();
        d.field("offSprite", &HeadlightSwitch::offSprite).required();
        d.op("toggle", &HeadlightSwitch::toggle);
    }

private:
    void show();

    bool on_ = false;
    Color offOutline_{0.0f};
};
}  // namespace tarla
