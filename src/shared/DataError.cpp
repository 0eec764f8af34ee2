/*
 * Joins the parts of a fault, adding a separator only once something has been written before it.
 */
#include "shared/DataError.h"

namespace tarla {
std::string DataError::text() const {
    std::string out = file;
    if (line > 0) out += ':' + std::to_string(line);
    for (const std::string* part : {&where, &message}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}
}  // namespace tarla
