#pragma once
namespace tarla {
class ComponentRegistry;
// Registers the snow components.
void registerSnowComponents(ComponentRegistry& registry);
}  // namespace tarla
