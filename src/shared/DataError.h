#pragma once
#include <string>
#include <vector>

namespace tarla {
// A fault in data read from outside the program (a scene, a material, a shader, a model, a
// sound, a settings file, a play script, the command line): which file, where in it and what is
// wrong. Programmer errors are asserted instead.
struct DataError {
    std::string file;   // relative to assets/, or the path as it was given; empty when not a file
    std::string where;  // a JSON pointer ("/objects/2/components/0/type"), "line 12, column 4", a pass
                        // name; empty for the whole file
    int line = 0;       // the line when the parser knows it, else 0
    std::string message;

    // The one line users see: "scenes/menu.json:12: /objects/2/type: unknown component type", parts
    // that are empty left out with their separator.
    std::string text() const;
};
using DataErrors = std::vector<DataError>;
}  // namespace tarla
