#include "shared/render/SunShadow.h"
#include "shared/render/Shader.h"

namespace tarla {
void SunShadow::apply() const {
    Shader::SetGlobalMatrix("_ShadowMatrix", worldToShadow);
    Shader::SetGlobalTexture("_ShadowMap", map);
    Shader::SetGlobalVector("_ShadowParams", vec4(strength, depthBias, normalOffset, distance));
    Shader::SetGlobalVector("_ShadowOrigin", vec4(origin, 1.0f));
}

void SunShadow::applyNone(const Texture* blank) {
    SunShadow none;
    none.map = blank;
    none.apply();
}
}  // namespace tarla
