#pragma once
namespace tarla {
class ComponentRegistry;
// Registers the game-flow components (menu, outcomes, tasks).
void registerFlowComponents(ComponentRegistry& registry);
}  // namespace tarla
