#pragma once
#include <string_view>

// The persistent preferences store: string keys (exact, case-sensitive) to signed 32-bit integers.
// An absent key reads 0. Each write is durable when the call returns.
namespace tarla::Prefs {
int readInt(std::string_view key);
void writeInt(std::string_view key, int value);
}  // namespace tarla::Prefs
