#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include "shared/Math.h"

namespace tarla {
// One bit per collision layer.
using LayerMask = uint32_t;

// Gravity, the named collision layers and which pairs of layers collide: what
// assets/settings/physics.json says. The game has one table (Physics::settings()).
struct PhysicsSettings {
    static constexpr int layerCount = 32;

    vec3 gravity{0.0f, -9.81f, 0.0f};
    // Empty for a layer without a name. Layer 0 is "Default" unless the file says otherwise.
    std::array<std::string, layerCount> layerNames;
    // Bit j of collidesWith[i]: layer i collides with layer j. Kept symmetric.
    std::array<LayerMask, layerCount> collidesWith;

    PhysicsSettings();

    // The index of the layer with this name, or -1.
    int layerIndex(std::string_view name) const;
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (collidesWith[size_t(a)] >> b) & 1u; }
    // The names a scene file may write for a layer: each layer's name, or its number when it has none.
    std::array<std::string, layerCount> fieldNames() const;
};
}  // namespace tarla
