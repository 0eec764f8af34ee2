#pragma once
#include <string>
#include <vector>

namespace tarla {
// A fault in a data file: which file, where in it (JSON pointer, and the line when the
// parser knows it) and what is wrong.
struct LoadError {
    std::string file;      // relative to assets/, e.g. "scenes/menu.json"
    std::string jsonPath;  // JSON pointer, e.g. "/objects/2/components/0/type"; empty for the whole file
    int line = 0;          // 0 when not known
    std::string message;

    // "scenes/menu.json:12: /objects/2/components/0/type: unknown component type "Buton""
    std::string text() const;
};
using LoadErrors = std::vector<LoadError>;
}  // namespace tarla
