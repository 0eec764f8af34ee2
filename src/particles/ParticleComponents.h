#pragma once
namespace tarla {
class ComponentRegistry;
// Registers the GPU snow flake components.
void registerParticleComponents(ComponentRegistry& registry);
}  // namespace tarla
