/*
 * Parses a whole decimal int with std::from_chars, which takes no locale, spaces or '+'.
 */
#include "platform/store/Int32Text.h"

#include <charconv>
#include <cstdint>
#include <type_traits>

namespace tarla::store {

static_assert(std::is_same_v<int, std::int32_t>, "prefs values are 32-bit ints");

std::optional<int> parseInt32(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Requiring `end` to reach the last character refuses "12x", where from_chars itself succeeds
    // with 12.
    if (text.empty() || error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace tarla::store
