#include "snow/PassSunDir.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Lighting.h"
#include "shared/render/Shader.h"

namespace tarla {
vec4 PassSunDir::towardsSun(vec3 f) {
    const float length = glm::length(f);
    if (length > 0.00001f) return vec4(-f.x / length, -f.y / length, -f.z / length, 0.0f);
    return vec4(0.0f);
}

void PassSunDir::publish() {
    // Global shader values live on the GPU device: a run that does not render has none.
    if (!render::currentGpu()) return;
    Shader::setGlobalVector("_WorldDirectionalLightPos", towardsSun(transform().forward()));
    Lighting::sunDirectionPublished();  // the renderer's light leaves it as it is
}
}  // namespace tarla
