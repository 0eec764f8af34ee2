#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/Lighting.h"

namespace tarla {
// The sun: a directional light shining along its object's forward (+z) axis, with the light of
// the sky all around (ambient) and the haze that hides the distance. A scene has one; the first
// enabled one is used, and without any the default daylight of Lighting applies.
class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.4f, 0.48f, 1.0f};
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    // Fog thickens as 1 - exp(-(distance * fogDensity)^2); 0 is no fog.
    float fogDensity = 0.004f;
    // Objects cast shadows in this light near the main camera, out to shadowDistance metres
    // from it (when the player's effects setting is on). In full shadow a surface keeps
    // 1 - shadowStrength of the sunlight, and all of its ambient light.
    bool shadows = true;
    float shadowStrength = 0.8f;
    float shadowDistance = 60.0f;
    // Against surfaces shadowing themselves: how far casters are pushed away from the sun, in
    // texels' worth of their own slope to it (the receivers' filter reaches about two texels),
    // and how far a surface is moved out along its normal before it looks itself up, in texels.
    float shadowBias = 4.0f;
    float shadowNormalBias = 1.0f;

    static void describe(Describe<Light>& d) {
        d.field("color", &Light::color);
        d.field("intensity", &Light::intensity).atLeast(0);
        d.field("ambientColor", &Light::ambientColor);
        d.field("fogColor", &Light::fogColor);
        d.field("fogDensity", &Light::fogDensity).atLeast(0);
        d.field("shadows", &Light::shadows);
        d.field("shadowStrength", &Light::shadowStrength);
        d.field("shadowDistance", &Light::shadowDistance).atLeast(0);
        d.field("shadowBias", &Light::shadowBias);
        d.field("shadowNormalBias", &Light::shadowNormalBias);
    }

    void created();
    void destroyed();

    // Sun, ambient light and fog of this light written into `lighting` (the sky stays).
    void applyTo(Lighting& lighting) const;

    // The first enabled light of the running scene, or null.
    static Light* sun();

private:
    static const std::vector<Light*>& lights();
};
}  // namespace tarla
