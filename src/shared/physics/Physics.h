#pragma once
#include <initializer_list>
#include <limits>
#include <string_view>
#include "shared/Math.h"
#include "shared/physics/PhysicsSettings.h"
#include "shared/physics/RayHit.h"

namespace tarla {
// Whether a query sees trigger colliders.
enum class TriggerQuery : unsigned char { Ignore, Collide };

// Queries on the physics world and its layer table. Without a physics world installed
// (logic-only tests) every query misses.
namespace Physics {
constexpr LayerMask allLayers = ~LayerMask(0);
constexpr float noLimit = std::numeric_limits<float>::infinity();

// The first collider along the ray within maxDistance whose layer is in layerMask.
bool castRay(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RayHit& hit,
             TriggerQuery triggers = TriggerQuery::Ignore);
bool castRay(vec3 origin, vec3 direction, RayHit& hit, float maxDistance = noLimit,
             LayerMask layerMask = allLayers);

// Layers by name: -1 / "" when there is no such layer.
int layerIndex(std::string_view name);
std::string_view layerName(int layer);
// The mask of the named layers; unknown names add nothing.
LayerMask maskOf(std::initializer_list<std::string_view> layerNames);
void ignoreLayers(int layerA, int layerB, bool ignore = true);
bool layersIgnored(int layerA, int layerB);

vec3 gravity();
void setGravity(vec3 gravity);

// The whole table. Set it (from assets/settings/physics.json) before the physics component types
// are registered: a collider's `layer` field takes the names that are there then.
const PhysicsSettings& settings();
void setSettings(const PhysicsSettings& settings);
// Goes up by one each time the table changes, so the world knows to refilter.
unsigned settingsVersion();
}  // namespace Physics
}  // namespace tarla
