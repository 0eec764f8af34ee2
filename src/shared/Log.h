#pragma once
#include <string_view>

namespace tarla::Log {
// Information-level line: stderr and the in-memory log kept for the dump.
void info(std::string_view text);
// Error-level line: stderr and the in-memory log kept for the dump.
void error(std::string_view text);
}  // namespace tarla::Log
