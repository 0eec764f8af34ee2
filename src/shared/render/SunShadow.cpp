/*
 * Publishes the shadow values as shader globals, so a later apply() or applyNone() replaces what
 * an earlier one set.
 */
#include "shared/render/SunShadow.h"
#include "shared/render/Shader.h"

namespace tarla {
void SunShadow::apply() const {
    Shader::setGlobalMatrix("_ShadowMatrix", worldToShadow);
    Shader::setGlobalTexture("_ShadowMap", map);
    Shader::setGlobalVector("_ShadowParams", vec4(strength, depthBias, normalOffset, distance));
    Shader::setGlobalVector("_ShadowOrigin", vec4(origin, 1.0f));
}

void SunShadow::applyNone(const Texture* blank) {
    // The defaults already hold strength 0, so only the map needs filling in.
    SunShadow none;
    none.map = blank;
    none.apply();
}
}  // namespace tarla
