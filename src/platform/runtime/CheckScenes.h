#pragma once
#include <ostream>
#include "shared/DataResult.h"

namespace tarla {
class Engine;

// What the caller found before the walk, and what it checked with.
struct CheckScenesReport {
    // The shaders and compute programs were compiled on a GPU device (the engine's asset
    // library has the renderer's loaders); otherwise only read.
    bool compiled = false;
};

// Loads every scene and prefab under the engine's assets without running them, and every
// material, shader and compute program file (compiled when the engine's loaders do); prints
// each fault (file, JSON path, line), `earlier` first, and returns 1 if there was any, else 0.
int checkScenes(Engine& engine, DataErrors earlier, const CheckScenesReport& report, std::ostream& out,
                std::ostream& err);
inline int checkScenes(Engine& engine, std::ostream& out, std::ostream& err) {
    return checkScenes(engine, {}, CheckScenesReport{}, out, err);
}
}  // namespace tarla
