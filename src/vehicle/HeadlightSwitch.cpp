#include "vehicle/HeadlightSwitch.h"

namespace tarla {
void HeadlightSwitch::toggle() {
    on_ = !on_;
    araba->FarlariAc(on_);
    show();
}

void HeadlightSwitch::show() {
    label->text = on_ ? "Farlar açık" : "Farlar kapalı";
    label->color = on_ ? Color(0.1f, 0.07f, 0.0f, 1.0f) : Color(1.0f);
    image->sprite = on_ ? onSprite : offSprite;
}
}  // namespace tarla
