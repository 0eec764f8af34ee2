#include "shared/render/Lighting.h"
#include "shared/render/Shader.h"

namespace tarla {
void Lighting::apply() const {
    float len = glm::length(towardsSun);
    Shader::SetGlobalVector("_WorldDirectionalLightPos", len > 1e-5f ? vec4(towardsSun / len, 0.0f) : vec4(0.0f));
    Shader::SetGlobalVector("_LightColor", vec4(sunColor, 1.0f));
    Shader::SetGlobalVector("_AmbientColor", vec4(ambientColor, 1.0f));
    Shader::SetGlobalVector("_FogColor", vec4(fogColor, 1.0f));
    float range = fogEnd - fogStart;
    Shader::SetGlobalVector("_FogParams", vec4(fogStart, fogEnd, range > 0.0f ? 1.0f / range : 0.0f, fogDensity));
    Shader::SetGlobalVector("_SkyTopColor", vec4(skyTop, 1.0f));
    Shader::SetGlobalVector("_SkyHorizonColor", vec4(skyHorizon, 1.0f));
    Shader::SetGlobalVector("_SkyGroundColor", vec4(skyGround, 1.0f));
}
}  // namespace tarla
