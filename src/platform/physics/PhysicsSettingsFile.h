#pragma once
#include <string>
#include "shared/DataResult.h"
#include "shared/physics/PhysicsSettings.h"

namespace tarla {
// assets/settings/physics.json:
//   {"gravity": [0, -9.81, 0],
//    "layers": ["Default", "Ground", "Vehicle", "Snow", "Trigger"],
//    "ignoreCollisions": [["Trigger", "Ground"]]}
// A layer's index is its place in the list (at most 32; "" leaves a place unnamed). Every pair of
// layers collides except the pairs listed.
inline constexpr const char* physicsSettingsFile = "settings/physics.json";

// The settings, or the faults (file, JSON path, line) when the file is missing or wrong.
DataResult<PhysicsSettings> loadPhysicsSettings(const std::string& assetsRoot);
DataResult<PhysicsSettings> parsePhysicsSettings(const std::string& text, const std::string& fileName);
}  // namespace tarla
