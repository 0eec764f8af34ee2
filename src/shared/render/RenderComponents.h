#pragma once

namespace tarla {
class ComponentRegistry;
// The render components scenes use: MeshRenderer, Light, Skybox. (Camera is the engine's own.)
void registerRenderComponents(ComponentRegistry& registry);
}  // namespace tarla
