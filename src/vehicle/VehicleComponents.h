#pragma once
namespace tarla {
class ComponentRegistry;
// Registers the vehicle and control components.
void registerVehicleComponents(ComponentRegistry& registry);
}  // namespace tarla
