#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/PointerEvent.h"
#include "shared/ui/Image.h"
#include "shared/ui/UiRect.h"

namespace tarla {
// The touch steering wheel: the player grabs the wheel image and turns it; it springs back to
// centre when let go. GetClampedValue gives the steering value, -1 (full left) to 1.
class steeringwhellon : public Component {
public:
    Image* UI_Element = nullptr;
    float maximumSteeringAngle = 200.0f;
    float wheelReleasedSpeed = 200.0f;

    void firstFrame();
    void update();

    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }
    bool held() const { return wheelBeingHeld; }
    void PressEvent(const PointerEvent& eventData);
    void DragEvent(const PointerEvent& eventData);
    void ReleaseEvent(const PointerEvent& eventData);

    // Unsigned angle in degrees between screen up and the point as seen from the centre.
    static float pointerAngle(vec2 point, vec2 center);

    static void describe(Describe<steeringwhellon>& d) {
        d.field("UI_Element", &steeringwhellon::UI_Element).required();
        d.field("maximumSteeringAngle", &steeringwhellon::maximumSteeringAngle);
        d.field("wheelReleasedSpeed", &steeringwhellon::wheelReleasedSpeed);
    }

private:
    void InitEventsSystem();

    UiRect* rectT = nullptr;
    vec2 centerPoint{0.0f};
    float wheelAngle = 0.0f;
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;
};
}  // namespace tarla
