#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Lighting.h"

namespace tarla {
// A lamp that lights a cone along its object's forward (+z) axis: the vehicle's headlights. Full
// strength inside innerAngle of the axis, fading to nothing at outerAngle (both from the axis, in
// degrees); it weakens with distance, to half at halfDistance metres, and ends smoothly at range.
// It lights only while its object is active in the hierarchy, so a lamp under an object that is
// switched off is dark. The first live one of the running scene is used; no shadows.
class SpotLight : public Component {
public:
    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 1.0f;
    float innerAngle = 18.0f;
    float outerAngle = 32.0f;
    float halfDistance = 12.0f;
    float range = 45.0f;

    static void describe(Describe<SpotLight>& d) {
        d.field("color", &SpotLight::color);
        d.field("intensity", &SpotLight::intensity).atLeast(0);
        d.field("innerAngle", &SpotLight::innerAngle).range(0, 89);
        d.field("outerAngle", &SpotLight::outerAngle).above(0, 89.9);
        d.field("halfDistance", &SpotLight::halfDistance).above(0);
        d.field("range", &SpotLight::range).above(0);
        d.check([](const SpotLight& s) -> std::string {
            return s.innerAngle < s.outerAngle ? "" : "innerAngle must be smaller than outerAngle";
        });
    }

    void created();
    void destroyed();

    // This lamp's place, direction, colour and shape written into `lighting`.
    void applyTo(Lighting& lighting) const;

    // The first live spot light of the running scene, or null.
    static SpotLight* current();
};
}  // namespace tarla
