/*
 * Keeps the layer names and the symmetric matrix of colliding layers, which starts with every pair
 * colliding.
 */
#include "shared/physics/PhysicsSettings.h"
#include <cassert>

namespace tarla {
PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    collidesWith.fill(~LayerMask(0));
}

int PhysicsSettings::layerIndex(std::string_view name) const {
    // Unnamed layers store empty strings, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < layerCount; ++i)
        if (layerNames[size_t(i)] == name) return i;
    return -1;
}

void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && a < layerCount && b >= 0 && b < layerCount);
    if (collide) {
        // Both rows change to stay symmetric: for layers 1 and 3, row 1 gets bit 3 and row 3 gets
        // bit 1.
        collidesWith[size_t(a)] |= LayerMask(1) << b;
        collidesWith[size_t(b)] |= LayerMask(1) << a;
    } else {
        collidesWith[size_t(a)] &= ~(LayerMask(1) << b);
        collidesWith[size_t(b)] &= ~(LayerMask(1) << a);
    }
}

std::array<std::string, PhysicsSettings::layerCount> PhysicsSettings::fieldNames() const {
    std::array<std::string, layerCount> names;
    for (int i = 0; i < layerCount; ++i)
        names[size_t(i)] = layerNames[size_t(i)].empty() ? std::to_string(i) : layerNames[size_t(i)];
    return names;
}
}  // namespace tarla
