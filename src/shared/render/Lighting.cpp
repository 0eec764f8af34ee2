/*
 * Publishes lighting values as global shader vectors, with divisions done here once. The sun
 * direction is left out in a frame where a component has already announced its own.
 */
#include "shared/render/Lighting.h"
#include <algorithm>
#include "shared/render/Shader.h"
#include "shared/Time.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
namespace {
int publishedInFrame = -1;
}

// Holds for the current frame number only, so the component has to call this again each frame it
// publishes.
void Lighting::sunDirectionPublished() { publishedInFrame = Time::frameNumber(); }

void Lighting::apply() const {
    float len = glm::length(towardsSun);
    // The renderer's first defaults come before any engine runs: nothing has published then.
    const bool published = EngineContext::runningOrNone() && publishedInFrame == Time::frameNumber();
    // A vector too short to normalise is published as zero instead of being divided by almost
    // nothing.
    if (!published)
        Shader::setGlobalVector("_WorldDirectionalLightPos", len > 1e-5f ? vec4(towardsSun / len, 0.0f) : vec4(0.0f));
    Shader::setGlobalVector("_LightColor", vec4(sunColor, 1.0f));
    Shader::setGlobalVector("_AmbientColor", vec4(ambientColor, 1.0f));
    Shader::setGlobalVector("_FogColor", vec4(fogColor, 1.0f));
    float range = fogEnd - fogStart;
    // With start 60 and end 400 the third value is 1 / 340; an empty or reversed range gives 0
    // rather than a division by zero.
    Shader::setGlobalVector("_FogParams", vec4(fogStart, fogEnd, range > 0.0f ? 1.0f / range : 0.0f, fogDensity));
    Shader::setGlobalVector("_SkyTopColor", vec4(skyTop, 1.0f));
    Shader::setGlobalVector("_SkyHorizonColor", vec4(skyHorizon, 1.0f));
    Shader::setGlobalVector("_SkyGroundColor", vec4(skyGround, 1.0f));
    Shader::setGlobalVector("_SpotLightPos", vec4(spot.position, spot.range));
    float dirLen = glm::length(spot.direction);
    Shader::setGlobalVector("_SpotLightDir", dirLen > 1e-5f ? vec4(spot.direction / dirLen, 0.0f) : vec4(0.0f, 0.0f, 1.0f, 0.0f));
    Shader::setGlobalVector("_SpotLightColor", vec4(spot.color, 0.0f));
    // Both floors keep the reciprocals below finite when the cone angles coincide or the half
    // distance is zero. The defaults give 1 / 0.1 = 10 and 1 / 100 = 0.01.
    const float coneWidth = std::max(spot.cosInner - spot.cosOuter, 1e-4f);
    const float half = std::max(spot.halfDistance, 1e-3f);
    Shader::setGlobalVector("_SpotLightCone", vec4(spot.cosOuter, 1.0f / coneWidth, 1.0f / (half * half), 0.0f));
}
}  // namespace tarla
