#pragma once
// nlohmann/json is costly to compile: only the runtime's .cpp files include this.
#include <nlohmann/json.hpp>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
// Reads and parses assets/<relative>; on failure adds an error with the line of the fault.
bool readJsonFile(const std::string& assetsRoot, const std::string& relative, nlohmann::json& out, DataErrors& errors);
bool parseJson(const std::string& text, const std::string& fileName, nlohmann::json& out, DataErrors& errors);
}  // namespace tarla
