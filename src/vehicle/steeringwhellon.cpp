/*
 * Turns pointer events on the wheel image into a steering angle in degrees, positive to the right.
 * firstFrame must run first: it finds the rectangle that the later methods use and hooks the
 * press, drag and release handlers to the image. A press stores the centre and the starting angle,
 * each drag adds the change since the previous event, and update unwinds the angle once the wheel
 * is let go and draws it.
 */
#include "vehicle/steeringwhellon.h"
#include <cmath>
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/ui/PointerHooks.h"

namespace tarla {
namespace {
constexpr float deadZonePixels = 20.0f;
}  // namespace

float steeringwhellon::pointerAngle(vec2 point, vec2 center) {
    const vec2 d = point - center;
    const vec2 u{0.0f, 1.0f};
    const double s = std::sqrt(double(glm::dot(u, u)) * double(glm::dot(d, d)));
    // A point on the centre has no direction, and dividing by s would fail.
    if (s < 1e-15) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    const double c = std::clamp(double(glm::dot(u, d)) / s, -1.0, 1.0);
    return float(std::acos(c)) * 57.29578f;
}

void steeringwhellon::firstFrame() {
    rectT = UI_Element->sceneObject().findComponent<UiRect>();
    InitEventsSystem();
}

void steeringwhellon::InitEventsSystem() {
    SceneObject& target = UI_Element->sceneObject();
    auto* trigger = target.findComponent<PointerHooks>();
    if (!trigger) trigger = target.addComponent<PointerHooks>();
    // Entries already on the image are kept; the handlers are appended to them.
    if (!trigger->entries) trigger->entries = std::make_unique<std::vector<PointerHooks::Entry>>();
    using Phase = PointerHooks::Phase;
    const std::pair<Phase, void (steeringwhellon::*)(const PointerEvent&)> handlers[] = {
        {Phase::Down, &steeringwhellon::PressEvent},
        {Phase::Drag, &steeringwhellon::DragEvent},
        {Phase::Up, &steeringwhellon::ReleaseEvent},
    };
    for (auto& [phase, handler] : handlers) {
        PointerHooks::Entry entry;
        entry.phase = phase;
        // The listener holds a plain this, so the component must live as long as the hook can
        // fire.
        entry.listeners.push_back([this, handler](const PointerEvent& e) { (this->*handler)(e); });
        trigger->entries->push_back(std::move(entry));
    }
}

void steeringwhellon::PressEvent(const PointerEvent& eventData) {
    wheelBeingHeld = true;
    // A screen-overlay UI: the element's position is already in window pixels.
    centerPoint = rectT->screenRect.center();
    wheelPrevAngle = pointerAngle(eventData.position, centerPoint);
}

void steeringwhellon::DragEvent(const PointerEvent& eventData) {
    const vec2 p = eventData.position;
    const float a = pointerAngle(p, centerPoint);
    // Close to the centre a tiny move swings the angle widely, so it is not applied.
    // wheelPrevAngle still follows, so leaving the zone causes no jump.
    if (glm::distance(p, centerPoint) > deadZonePixels) {
        const float delta = a - wheelPrevAngle;
        // The angle is unsigned, so its sense flips between the halves. Clockwise from top to
        // right it grows from 0 to 90; from left to top it falls from 90 to 0, and subtracting
        // that -90 also turns the wheel right.
        if (p.x > centerPoint.x) wheelAngle += delta;
        else wheelAngle -= delta;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void steeringwhellon::ReleaseEvent(const PointerEvent& eventData) {
    // Applies the last movement before the wheel starts to spring back.
    DragEvent(eventData);
    wheelBeingHeld = false;
}

void steeringwhellon::update() {
    if (!wheelBeingHeld && std::abs(wheelAngle) > 1e-6f) {
        const float step = wheelReleasedSpeed * Time::frameTime();
        // Stops at exactly zero instead of swinging past it; tekerdonus compares with zero before
        // it reads the keyboard. At 200 degrees per second, a 1/60 s frame takes off about 3.3
        // degrees.
        if (std::abs(step) > std::abs(wheelAngle)) wheelAngle = 0.0f;
        else wheelAngle += wheelAngle > 0.0f ? -step : step;
    }
    rectT->transform().setLocalEulerAngles(vec3(0.0f, 0.0f, -wheelAngle));
}
}  // namespace tarla
