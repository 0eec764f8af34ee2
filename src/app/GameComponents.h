#pragma once
namespace tarla {
class ComponentRegistry;
// Every game subsystem's components.
void registerGameComponents(ComponentRegistry& registry);
}  // namespace tarla
