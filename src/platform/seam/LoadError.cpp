/*
 * Builds a one-line fault text such as "a.json:12: /nodes/3: message", skipping a line of 0 and an
 * empty jsonPath.
 */
#include "platform/seam/LoadError.h"

namespace tarla {
std::string LoadError::text() const {
    std::string s = file;
    if (line > 0) {
        s += ':';
        s += std::to_string(line);
    }
    s += ": ";
    if (!jsonPath.empty()) s += jsonPath + ": ";
    s += message;
    return s;
}
}  // namespace tarla
