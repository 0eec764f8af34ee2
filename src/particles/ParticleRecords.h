#pragma once
// The byte contract between the particle system and its GPU programs
// (assets/compute/snow_particles.comp, assets/shaders/snow_flake*.vert): the records the
// buffers hold, the two kinds, and the names the buffers are bound under. Every record is
// packed little-endian floats and ints with no gaps; matrices are column after column.
#include <cstddef>
#include <cstdint>
#include "shared/Math.h"
#include "shared/render/Std430.h"

namespace tarla {
// One thread group covers this many flakes; the flake count is always a multiple of it.
inline constexpr int warpSize = 32;
// How many records of each kind the kernels read (the room of their uniform blocks, in
// compute/include/snow_records.glsl); the flakes do not feel the ones past these.
inline constexpr int maxSphereColliders = 64;
inline constexpr int maxBoxColliders = 32;
inline constexpr int maxCapsuleColliders = 32;
inline constexpr int maxEffectors = 16;
// A collider that moves further than this between two refreshes has been put somewhere new
// (a level reset, a respawn) rather than driven there: it does not sweep the flakes between.
inline constexpr float maxColliderSweep = 5.0f;

// Also the index of the kernel that simulates it and the value of "shape".
enum class EmitterShape : int { Spot = 0, Sphere = 1, Box = 2 };
enum class ParticleEffectorType : int { Directional = 0, Spherical = 1, Tornado = 2 };

// One flake. `speedLife.w` is the time the flake has left to live, in seconds (dead at 0 or
// less); the GPU programs keep their own bookkeeping in `position.w` and `color`.
struct Particle {
    vec4 position;
    vec4 speedLife;
    vec4 color;
    vec4 seed;  // four uniform numbers in [0, 1], drawn once at start
};
static_assert(sizeof(Particle) == 64);
static_assert(offsetof(Particle, position) == 0 && offsetof(Particle, speedLife) == 16);
static_assert(offsetof(Particle, color) == 32 && offsetof(Particle, seed) == 48);
static_assert(sizeof(Particle) == std430::Layout<vec4, vec4, vec4, vec4>::stride);

struct SphereColliderGPU {
    vec4 position_rad;  // world position, radius * |world scale x|
};
static_assert(sizeof(SphereColliderGPU) == 16 && offsetof(SphereColliderGPU, position_rad) == 0);

// The box is the unit cube around the object origin of its transform: its matrices alone
// place, turn and size it.
struct BoxColliderGPU {
    vec4 position;  // world position, w = 1
    mat4 worldToObject;
    mat4 objectToWorld;
};
static_assert(sizeof(BoxColliderGPU) == 144);
static_assert(offsetof(BoxColliderGPU, position) == 0 && offsetof(BoxColliderGPU, worldToObject) == 16);
static_assert(offsetof(BoxColliderGPU, objectToWorld) == 80);
static_assert(sizeof(BoxColliderGPU) == std430::Layout<vec4, mat4, mat4>::stride);

// A capsule along the local y axis of its transform; the kernel rebuilds the rotation's w
// from its three sent parts (w >= 0 for a unit quaternion chosen so).
struct CapsuleColliderGPU {
    vec4 position_rad;     // world position, radius * world scale x (signed)
    vec4 rotation_height;  // world rotation x, y, z; height * world scale y
};
static_assert(sizeof(CapsuleColliderGPU) == 32);
static_assert(offsetof(CapsuleColliderGPU, position_rad) == 0 && offsetof(CapsuleColliderGPU, rotation_height) == 16);

// 40 bytes: std430 would pad a struct with vec4 members to 48, so the kernel reads this
// record as ten floats of a flat array.
struct EffectorGPU {
    vec4 position_rad;     // last stored position, radius
    vec4 direction_force;  // last stored forward direction, force
    float attraction;
    int32_t effectorType;  // a ParticleEffectorType
};
static_assert(sizeof(EffectorGPU) == 40);
static_assert(offsetof(EffectorGPU, position_rad) == 0 && offsetof(EffectorGPU, direction_force) == 16);
static_assert(offsetof(EffectorGPU, attraction) == 32 && offsetof(EffectorGPU, effectorType) == 36);

// The names the buffers are bound under, on the kernel and on the drawing materials.
namespace ParticleBufferName {
inline constexpr const char* particles = "particleBuffer";
inline constexpr const char* spheres = "sphereColliderBuffer";
inline constexpr const char* boxes = "boxColliderBuffer";
inline constexpr const char* capsules = "capsuleColliderBuffer";
inline constexpr const char* effectors = "effectorBuffer";
// The colliders as the refresh before the last found them: the kernel sweeps each collider
// from there to its record of the last refresh over a step.
inline constexpr const char* spheresBefore = "sphereColliderPreviousBuffer";
inline constexpr const char* boxesBefore = "boxColliderPreviousBuffer";
inline constexpr const char* capsulesBefore = "capsuleColliderPreviousBuffer";
}  // namespace ParticleBufferName
}  // namespace tarla
