#pragma once
namespace tarla {
class Engine;
// Every component type (the platform rooms' and the game's) and the asset loaders of the rooms.
// False if the project settings (physics layers) did not read; the faults are logged.
bool registerGameComponents(Engine& engine);
}  // namespace tarla
