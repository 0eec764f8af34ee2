#pragma once
#include <string>

namespace tarla::testing {
// The asset trees under tests/data.
inline std::string testData(const std::string& relative) { return std::string(TARLA_TEST_DATA) + "/" + relative; }
// The game's own assets/ (the menu scene, the build list, the UI prefabs).
inline std::string shippedAssets() { return TARLA_SOURCE_ASSETS; }
}  // namespace tarla::testing
