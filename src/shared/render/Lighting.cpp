#include "shared/render/Lighting.h"
#include "shared/render/Shader.h"
#include "shared/Time.h"

namespace tarla {
namespace {
int publishedInFrame = -1;
}

void Lighting::sunDirectionPublished() { publishedInFrame = Time::frameNumber(); }

void Lighting::apply() const {
    float len = glm::length(towardsSun);
    if (publishedInFrame != Time::frameNumber())
        Shader::setGlobalVector("_WorldDirectionalLightPos", len > 1e-5f ? vec4(towardsSun / len, 0.0f) : vec4(0.0f));
    Shader::setGlobalVector("_LightColor", vec4(sunColor, 1.0f));
    Shader::setGlobalVector("_AmbientColor", vec4(ambientColor, 1.0f));
    Shader::setGlobalVector("_FogColor", vec4(fogColor, 1.0f));
    float range = fogEnd - fogStart;
    Shader::setGlobalVector("_FogParams", vec4(fogStart, fogEnd, range > 0.0f ? 1.0f / range : 0.0f, fogDensity));
    Shader::setGlobalVector("_SkyTopColor", vec4(skyTop, 1.0f));
    Shader::setGlobalVector("_SkyHorizonColor", vec4(skyHorizon, 1.0f));
    Shader::setGlobalVector("_SkyGroundColor", vec4(skyGround, 1.0f));
}
}  // namespace tarla
