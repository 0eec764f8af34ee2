#pragma once
#include "shared/Math.h"
#include "shared/physics/Physics.h"

namespace tarla {
// A ray query as the physics world takes it: direction of unit length, finite length.
struct RayQuery {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};
    float maxDistance = 0.0f;
    LayerMask layerMask = Physics::allLayers;
    TriggerQuery triggers = TriggerQuery::Ignore;
};
}  // namespace tarla
