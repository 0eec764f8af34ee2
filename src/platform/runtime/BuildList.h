#pragma once
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
// The scenes of the game in build order (assets/scenes/build.json). Only these names load.
class BuildList {
public:
    // Every fault of the file.
    Checked load(const std::string& assetsRoot);

    const std::vector<std::string>& names() const { return names_; }
    int indexOf(std::string_view name) const;
    // Refuses an empty name, a path and a name not on the list, with the reason (no file: the
    // name came from the game).
    Checked check(std::string_view name) const;

    static constexpr const char* file = "scenes/build.json";

private:
    std::vector<std::string> names_;
};
}  // namespace tarla
