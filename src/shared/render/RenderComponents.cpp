/*
 * Registers the mesh renderer, light, skybox and spot light component types with the given
 * registry, each under a string equal to its class name.
 */
#include "shared/render/RenderComponents.h"
#include "shared/Describe.h"
#include "shared/render/Light.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Skybox.h"
#include "shared/render/SpotLight.h"

namespace tarla {
void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<Skybox>("Skybox");
    registry.add<SpotLight>("SpotLight");
}
}  // namespace tarla
