#include "flow/WheatLoadFill.h"
#include <algorithm>
#include "shared/SceneObject.h"

namespace tarla {
void WheatLoadFill::firstFrame() {
    fullPosition_ = load->transform().localPosition;
    fullScale_ = load->transform().localScale;
    update();
}

float WheatLoadFill::fullness() const {
    if (loading->bugdaycube && !loading->bugdaycube->activeFlag()) return 1.0f;  // the heap is in the bed
    const float share = std::clamp(loading->sayi / yuklemescript::loadingSeconds, 0.0f, 1.0f);
    return emptyShare + (1.0f - emptyShare) * share;
}

void WheatLoadFill::update() {
    const float f = fullness();
    Transform& t = load->transform();
    // Lower the centre by half the height that is not there yet.
    const vec3 scale(fullScale_.x, fullScale_.y * f, fullScale_.z);
    const vec3 position = fullPosition_ - vec3(0.0f, 0.5f * height * fullScale_.y * (1.0f - f), 0.0f);
    if (t.localScale != scale) t.localScale = scale;
    if (t.localPosition != position) t.localPosition = position;
}
}  // namespace tarla
