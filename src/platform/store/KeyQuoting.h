#pragma once
#include <string>
#include <string_view>

namespace tarla::store {

// A key as a double-quoted string that shows every byte unambiguously: JSON string escapes (\" \\ \n \r \t
// and \u00XX for other control characters), valid UTF-8 as it is, and \xHH for any byte that is not part of
// valid UTF-8.
std::string quoteKey(std::string_view key);

}  // namespace tarla::store
