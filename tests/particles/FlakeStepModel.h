#pragma once
// One step of the flake kernels written again on the CPU, from what a flake should do rather
// than from the GPU program: birth at each emitter shape, gravity, air drag, the effectors and
// their fall-off, the three kinds of collider swept over their motion, the ground, life. Tests
// run it next to the real kernel on the same flakes and compare.
#include <vector>
#include "particles/ParticleRecords.h"

namespace tarla::testing {
struct FlakeStepInputs {
    EmitterShape shape = EmitterShape::Spot;
    float deltaTime = 0.0f, time = 0.0f;
    vec3 emitterPos{0.0f}, emitterSpeed{0.0f}, emitterDir{0.0f}, emitterSize{0.0f};
    float gravity = 0.0f, groundLevel = 0.0f, groundThreshold = 0.0f;
    float minDrag = 0.0f, maxDrag = 0.0f, minFloorDrag = 0.0f, maxFloorDrag = 0.0f;
    float minBounciness = 0.0f, maxBounciness = 0.0f, radius = 0.0f;
    float minLifeTime = 0.0f, maxLifeTime = 0.0f, minInitSpeed = 0.0f, maxInitSpeed = 0.0f;
    float randomizeInitDir = 0.0f, bounceSlideThreshold = 0.0f;
    float minInheritSpeedMultiplier = 0.0f, maxInheritSpeedMultiplier = 0.0f;
    float minFloorSpread = 0.0f, maxFloorSpread = 0.0f, fillShape = 0.0f, emitterLead = 0.0f;
    // Where each collider is at the start and at the end of the step.
    std::vector<SphereColliderGPU> spheresBefore, spheres;
    std::vector<BoxColliderGPU> boxesBefore, boxes;
    std::vector<CapsuleColliderGPU> capsulesBefore, capsules;
    std::vector<EffectorGPU> effectors;
    bool hasZone = false;  // the box round every collider the system sends
    vec3 zoneMin{0.0f}, zoneMax{0.0f};
};

// Advances every flake of `flakes` (index i is the flake of thread i) by one step.
void stepFlakes(const FlakeStepInputs& in, std::vector<Particle>& flakes);
}  // namespace tarla::testing
