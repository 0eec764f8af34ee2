/*
 * Extends a JSON pointer by one step, escaping a key in a single pass so that an inserted "~" is
 * not escaped again.
 */
#include "platform/json/JsonPointer.h"

namespace tarla {
std::string pointerTo(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string pointerTo(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }
}  // namespace tarla
