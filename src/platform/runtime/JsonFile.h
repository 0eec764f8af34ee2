#pragma once
// nlohmann/json is costly to compile: only the runtime's .cpp files include this.
#include <nlohmann/json.hpp>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
// Reads and parses assets/<relative>; a fault of the text names its line.
DataResult<nlohmann::json> readJsonFile(const std::string& assetsRoot, const std::string& relative);
DataResult<nlohmann::json> parseJson(const std::string& text, const std::string& fileName);
}  // namespace tarla
