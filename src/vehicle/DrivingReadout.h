#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Text.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/steeringwhellon.h"

namespace tarla {
// The driver's figures on the HUD: speed, the level being driven, the engine's state, a short
// hint when a stop is refused, and the on-screen wheel turned to the steering that drives the
// vehicle (keys, gamepad or tilt as much as the wheel itself).
class DrivingReadout : public Component {
public:
    ArabaScript* araba = nullptr;
    Text* speedLabel = nullptr;
    Text* levelLabel = nullptr;
    Text* engineLabel = nullptr;
    Text* hintLabel = nullptr;
    steeringwhellon* wheel = nullptr;  // optional
    float hintSeconds = 2.5f;

    void firstFrame();
    void update();
    void afterUpdate();
    // Bound after ArabayiDurdur on the stop button: says why the engine still runs.
    void stopPressed();
    // Bound after ArabayiCalistir on the start button.
    void startPressed();

    // "Seviye 7" for "level7"; free drive for any other scene.
    static std::string levelTitle(const std::string& sceneName);

    static void describe(Describe<DrivingReadout>& d) {
        d.field("araba", &DrivingReadout::araba).required();
        d.field("speedLabel", &DrivingReadout::speedLabel).required();
        d.field("levelLabel", &DrivingReadout::levelLabel).required();
        d.field("engineLabel", &DrivingReadout::engineLabel).required();
        d.field("hintLabel", &DrivingReadout::hintLabel).required();
        d.field("wheel", &DrivingReadout::wheel);
        d.field("hintSeconds", &DrivingReadout::hintSeconds);
        d.op("stopPressed", &DrivingReadout::stopPressed);
        d.op("startPressed", &DrivingReadout::startPressed);
    }

private:
    void showHint(const char* text);
    float roadSpeed() const;

    Rigidbody* body_ = nullptr;
    int shownSpeed_ = -1;
    int shownEngine_ = -1;
    float hintLeft_ = 0.0f;
};
}  // namespace tarla
