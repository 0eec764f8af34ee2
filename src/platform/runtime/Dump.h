#pragma once
#include <string>

namespace tarla {
class Engine;
// Writes the state of the run as JSON (docs/automation.md describes the fields).
bool writeDump(Engine& engine, const std::string& path, std::string& error);
std::string dumpText(Engine& engine);
}  // namespace tarla
