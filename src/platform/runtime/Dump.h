#pragma once
#include <string>
#include "shared/DataResult.h"

namespace tarla {
class Engine;
// Writes the state of the run as JSON (docs/automation.md describes the fields).
Checked writeDump(Engine& engine, const std::string& path);
std::string dumpText(Engine& engine);
}  // namespace tarla
