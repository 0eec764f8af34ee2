/*
 * Feeds the HUD from the vehicle's state. Each update compares the rounded speed and the engine
 * state with the values last shown and rewrites a label only when they differ, then counts down
 * the hint. The button handlers raise hints through showHint, and afterUpdate turns the on-screen
 * wheel.
 */
#include "vehicle/DrivingReadout.h"
#include <cmath>
#include <string>
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/render/Light.h"

namespace tarla {
namespace {
constexpr float kilometresPerHour = 3.6f;
constexpr float nightIntensity = 0.5f;
enum EngineState { Off, Starting, Running };
// Indexed by EngineState, so the order of the texts must match the enum.
const char* const engineTexts[] = {"Motor kapalı", "Motor çalıştırılıyor...", "Motor çalışıyor"};
}  // namespace

std::string DrivingReadout::levelTitle(const std::string& sceneName) {
    // At least one character must follow the prefix, and digits only: "level12" gives "Seviye 12",
    // while "level" and "level2b" count as free drive.
    if (sceneName.size() > 5 && sceneName.compare(0, 5, "level") == 0 &&
        sceneName.find_first_not_of("0123456789", 5) == std::string::npos)
        return "Seviye " + sceneName.substr(5);
    return "Serbest sürüş";
}

void DrivingReadout::firstFrame() {
    body_ = araba->sceneObject().findComponent<Rigidbody>();
    levelLabel->text = levelTitle(sceneObject().scene().name());
    hintLabel->sceneObject().setActive(false);
    // A night level: the first hint is the headlights.
    if (const Light* sun = Light::sun(); sun && sun->intensity < nightIntensity) {
        showHint("Hava karanlık: farları aç");
        // Must come after showHint, which resets the countdown to hintSeconds; with the default
        // 2.5 this hint stays for 5 seconds.
        hintLeft_ = hintSeconds * 2.0f;
    }
}

void DrivingReadout::update() {
    const int speed = int(std::lround(roadSpeed() * kilometresPerHour));
    // The shown values start at -1, which neither a rounded speed nor an engine state can equal,
    // so the first update fills both labels.
    if (speed != shownSpeed_) {
        shownSpeed_ = speed;
        speedLabel->text = std::to_string(speed) + " km/sa";
    }
    const int engine = araba->ArabaCalisiyorMu() ? Running : araba->kontakCevrildiMi() ? Starting : Off;
    if (engine != shownEngine_) {
        shownEngine_ = engine;
        engineLabel->text = engineTexts[engine];
        engineLabel->color = engine == Running ? Color(0.55f, 1.0f, 0.45f, 1.0f)
                             : engine == Starting ? Color(1.0f, 0.85f, 0.3f, 1.0f)
                                                  : Color(1.0f, 0.7f, 0.64f, 1.0f);
    }
    if (hintLeft_ > 0.0f) {
        hintLeft_ -= Time::realFrameTime();
        if (hintLeft_ <= 0.0f) hintLabel->sceneObject().setActive(false);
    }
}

float DrivingReadout::roadSpeed() const {
    if (!body_) return 0.0f;
    // A speedometer counts the wheels' turning: the vehicle's motion along its own up axis is its
    // springs working (settling after the drop at the start, bumps), not speed.
    const vec3 up = araba->transform().up();
    const vec3 v = body_->velocity;
    // Subtracts the part of the velocity along up: with up (0, 1, 0), a velocity of (3, 1, 4)
    // leaves (3, 0, 4), length 5, shown as 18 km/sa.
    return glm::length(v - up * glm::dot(v, up));
}

void DrivingReadout::afterUpdate() {
    // A held wheel is left alone, so this does not overwrite its rotation while the player is
    // turning it.
    if (!wheel || wheel->held() || !wheel->sceneObject().activeWithParents()) return;
    if (!wheel->UI_Element) return;
    const float angle = glm::clamp(araba->steeringInput(), -1.0f, 1.0f) * wheel->maximumSteeringAngle;
    wheel->UI_Element->transform().setLocalEulerAngles(vec3(0.0f, 0.0f, -angle));
}

void DrivingReadout::stopPressed() {
    if (araba->ArabaCalisiyorMu()) showHint("Durdurmak için önce yavaşla");
    else if (araba->kontakCevrildiMi()) showHint("Motor çalışıyor, bekle");
}

void DrivingReadout::startPressed() {
    if (araba->ArabaCalisiyorMu()) showHint("Motor zaten çalışıyor");
}

void DrivingReadout::showHint(const char* text) {
    hintLabel->text = text;
    hintLabel->sceneObject().setActive(true);
    hintLeft_ = hintSeconds;
}
}  // namespace tarla
