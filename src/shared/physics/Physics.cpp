/*
 * Forwards ray queries to the installed physics world and guards the layer and gravity table, both
 * held by the running engine context. Changes to the table go through functions that raise its
 * version, which is how the world notices them; settings() therefore hands out a const reference.
 */
#include "shared/physics/Physics.h"
#include <cmath>
#include "shared/engine/EngineContext.h"
#include "shared/physics/Collider.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla {
namespace {
PhysicsSettings& table() { return EngineContext::running().plugs.physicsSettings; }
unsigned& version() { return EngineContext::running().plugs.physicsSettingsVersion; }
bool validLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::layerCount; }
// Longer rays lose the precision of single floats over the world.
constexpr float longestRay = 1.0e5f;
}  // namespace

PhysicsServer* physicsServer() { return EngineContext::running().plugs.physics; }
void installPhysicsServer(PhysicsServer* server) { EngineContext::running().plugs.physics = server; }

Rigidbody* RayHit::ownerBody() const { return collider ? collider->ownerBody() : nullptr; }

namespace Physics {
bool castRay(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RayHit& hit,
             TriggerQuery triggers) {
    PhysicsServer* server = physicsServer();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too; hit is left untouched here.
    if (!server || !(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    RayQuery q;
    q.origin = origin;
    // Only the direction is normalized: (0, 0, 2) becomes (0, 0, 1), while maxDistance stays in
    // world units.
    q.direction = direction / length;
    // Turns the default infinite distance into the finite length RayQuery requires.
    q.maxDistance = std::fmin(maxDistance, longestRay);
    q.layerMask = layerMask;
    q.triggers = triggers;
    return server->raycast(q, hit);
}

bool castRay(vec3 origin, vec3 direction, RayHit& hit, float maxDistance, LayerMask layerMask) {
    return castRay(origin, direction, maxDistance, layerMask, hit, TriggerQuery::Ignore);
}

int layerIndex(std::string_view name) { return table().layerIndex(name); }

// The view points into the table, so it must not be kept across a change of the names.
std::string_view layerName(int layer) { return validLayer(layer) ? std::string_view(table().layerNames[size_t(layer)]) : ""; }

LayerMask maskOf(std::initializer_list<std::string_view> layerNames) {
    // Names at layers 0 and 3 give 1 | 8 = 9.
    LayerMask mask = 0;
    for (std::string_view name : layerNames)
        if (int i = table().layerIndex(name); i >= 0) mask |= LayerMask(1) << i;
    return mask;
}

void ignoreLayers(int layerA, int layerB, bool ignore) {
    // Bad indices are dropped here, before the table's assert, and leave the version alone.
    if (!validLayer(layerA) || !validLayer(layerB)) return;
    table().setLayersCollide(layerA, layerB, !ignore);
    ++version();
}

bool layersIgnored(int layerA, int layerB) {
    // An invalid layer counts as not ignored.
    return validLayer(layerA) && validLayer(layerB) && !table().layersCollide(layerA, layerB);
}

vec3 gravity() { return table().gravity; }
void setGravity(vec3 g) {
    table().gravity = g;
    ++version();
}

const PhysicsSettings& settings() { return table(); }
void setSettings(const PhysicsSettings& settings) {
    table() = settings;
    ++version();
}
unsigned settingsVersion() { return version(); }
}  // namespace Physics
}  // namespace tarla
