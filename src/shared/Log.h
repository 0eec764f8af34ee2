#pragma once
#include <string_view>

namespace tarla::Log {
// Information-level line: stderr and the in-memory log kept for the dump.
void info(std::string_view text);
// Error-level line: stderr and the in-memory log kept for the dump.
void error(std::string_view text);
// Debug-level line: the in-memory log only (the dump shows it); on stderr too when the
// environment sets TARLA_LOG_DEBUG.
void debug(std::string_view text);
}  // namespace tarla::Log
