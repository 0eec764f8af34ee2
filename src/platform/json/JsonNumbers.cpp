/*
 * Reads numbers out of JSON values, checking the range before each narrowing. jsonFloat builds on
 * jsonDouble and jsonInt on jsonInt64, and a refused value leaves the output as it was.
 */
#include "platform/json/JsonNumbers.h"
#include <climits>
#include <cmath>
#include <limits>

namespace tarla {
bool jsonDouble(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool jsonFloat(const nlohmann::json& v, float& out) {
    double d = 0.0;
    if (!jsonDouble(v, d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

bool jsonInt64(const nlohmann::json& v, long long low, long long high, long long& out) {
    // The parser stores whole numbers without a minus sign as unsigned, so they are compared with
    // LLONG_MAX before the cast: 2^64 - 1 cast first would be -1 and fit the int range.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(LLONG_MAX) || static_cast<long long>(u) > high ||
            static_cast<long long>(u) < low)
            return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const long long n = v.get<long long>();
    if (n < low || n > high) return false;
    out = n;
    return true;
}

bool jsonInt(const nlohmann::json& v, int& out) {
    long long n = 0;
    if (!jsonInt64(v, INT_MIN, INT_MAX, n)) return false;
    out = int(n);
    return true;
}
}  // namespace tarla
