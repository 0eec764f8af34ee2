#pragma once
namespace tarla {
class Engine;
// Every component type (the platform rooms' and the game's) and the asset loaders of the rooms.
void registerGameComponents(Engine& engine);
}  // namespace tarla
