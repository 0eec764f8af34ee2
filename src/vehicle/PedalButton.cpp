#include "vehicle/PedalButton.h"
#include "shared/SceneObject.h"
#include "vehicle/ArabaScript.h"

namespace tarla {
namespace {
constexpr float pressedShade = 0.6f;
constexpr float pressedHeight = 0.88f;  // of the pedal's height at rest
}  // namespace

void PedalButton::firstFrame() {
    image_ = sceneObject().findComponent<Image>();
    rect_ = sceneObject().findComponent<UiRect>();
    if (image_) restColour_ = image_->color;
    if (rect_) {
        restPosition_ = rect_->position;
        restSize_ = rect_->size;
    }
}

void PedalButton::pointerDown(const PointerEvent&) {
    held = true;
    araba->GazFrenInput = value;
}

void PedalButton::pointerUp(const PointerEvent&) {
    held = false;
    // Only give the input back if the other pedal has not taken it meanwhile.
    if (araba->GazFrenInput == value) araba->GazFrenInput = 0.0f;
}

void PedalButton::afterUpdate() {
    const float input = araba->throttleInput();
    const bool pressed = held || (araba->ArabaCalisiyorMu() && input != 0.0f && (input > 0.0f) == (value > 0.0f));
    if (pressed == shownPressed_) return;
    shownPressed_ = pressed;
    if (image_) image_->color = pressed ? Color(vec3(restColour_) * pressedShade, restColour_.a) : restColour_;
    if (rect_) {
        // Pushed down into the floor: shorter, its foot where it was.
        const float drop = restSize_.y * (1.0f - pressedHeight);
        rect_->size = pressed ? vec2(restSize_.x, restSize_.y - drop) : restSize_;
        rect_->position = pressed ? restPosition_ - vec2(0.0f, drop * 0.5f) : restPosition_;
    }
}
}  // namespace tarla
