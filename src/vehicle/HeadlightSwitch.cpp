#include "vehicle/HeadlightSwitch.h"

namespace tarla {
void HeadlightSwitch::toggle() {
    on_ = !on_;
    araba->FarlariAc(on_);
    show();
}

void HeadlightSwitch::firstFrame() {
    offOutline_ = label->outline;
    show();
}

void HeadlightSwitch::show() {
    label->text = on_ ? "Farlar açık" : "Farlar kapalı";
    // Dark letters on the lit amber face need no ring; light ones on blue keep theirs.
    label->color = on_ ? Color(0.1f, 0.07f, 0.0f, 1.0f) : Color(1.0f);
    label->outline = on_ ? Color(0.0f, 0.0f, 0.0f, 0.0f) : offOutline_;
    image->sprite = on_ ? onSprite : offSprite;
}
}  // namespace tarla
