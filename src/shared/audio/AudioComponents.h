#pragma once

namespace tarla {
class ComponentRegistry;

// Registers AudioSource and AudioListener under those names.
void registerAudioComponents(ComponentRegistry& registry);
}  // namespace tarla
