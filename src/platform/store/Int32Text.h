#pragma once
#include <optional>
#include <string_view>

namespace tarla::store {

// A signed 32-bit integer written in plain decimal: an optional leading '-' and digits, nothing else
// (no '+', no spaces, no fraction, no exponent). Empty when the text is anything else or out of range.
std::optional<int> parseInt32(std::string_view text);

}  // namespace tarla::store
