#pragma once
// The one way the game parses JSON text: no exception ever leaves it, and a fault says where it is.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tarla {
struct JsonFault {
    int line = 0;    // 1-based; 0 when the text had no position to give
    int column = 0;  // 1-based
    std::string message;  // the parser's words, e.g. "number overflow parsing '1e999'"
    std::string where() const;  // "line 3, column 12"
};

// Parses the whole text. On a syntax error or a number that does not fit a double (1e999),
// false with the place and the reason.
bool parseJsonText(std::string_view text, nlohmann::json& out, JsonFault& fault);
}  // namespace tarla
