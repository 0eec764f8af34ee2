#pragma once
// Numbers out of JSON values, refusing what the target type cannot hold: a float past
// ±3.4e38, an integer past the int range (2^64 - 1 must not come back as -1).
#include <nlohmann/json.hpp>

namespace tarla {
// A number that fits a float (finite); false for anything else.
bool jsonFloat(const nlohmann::json& v, float& out);
// A finite number as a double.
bool jsonDouble(const nlohmann::json& v, double& out);
// A whole number (written without a fraction or exponent) in the int range.
bool jsonInt(const nlohmann::json& v, int& out);
// A whole number in [low, high].
bool jsonInt64(const nlohmann::json& v, long long low, long long high, long long& out);
}  // namespace tarla
