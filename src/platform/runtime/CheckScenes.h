#pragma once
#include <ostream>

namespace tarla {
class Engine;
// Loads every scene and prefab under the engine's assets without running them; prints each
// fault (file, JSON path, line) and returns 1 if there was any, else 0.
int checkScenes(Engine& engine, std::ostream& out, std::ostream& err);
}  // namespace tarla
