// The physics settings (settings/physics.json): gravity, collision layers and the pairs that do not collide.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/physics/PhysicsSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)tarla::parsePhysicsSettings(std::string(reinterpret_cast<const char*>(data), size), tarla::physicsSettingsFile);
    return 0;
}
