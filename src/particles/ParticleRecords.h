#pragma once
// The byte contract between the particle system and its GPU programs
// (assets/compute/snow_particles.comp, assets/shaders/snow_flake*.vert): the records the
// buffers hold, the two kinds, and the names the buffers are bound under. Every record is
// packed little-endian floats and ints with no gaps; matrices are column after column.
#include <cstddef>
#include <cstdint>
#include <span>
#include "shared/Math.h"
#include "shared/render/Std430.h"

namespace tarla {
// One thread group covers this many flakes; the flake count is always a multiple of it.
inline constexpr int warpSize = 32;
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

// Each collider and effector kind as the kernels read it: the uniform block its records sit in
// (also the name its buffer is bound under), how many records the block holds (the flakes do not
// feel the ones past these), the GLSL form of one record, and the blocks' declarations in
// compute/include/snow_records.glsl, which the flake tests check against these descriptions.
// Every record is as wide in std140 as in C++: whole vec4 rows, or (`flatRows`) read by the
// kernel as floats of a vec4 array. A block is the kind's RecordBlock, byte for byte: its
// records, then how many of them hold one ("<block>Count").
struct RecordKind {
    const char* block;          // the uniform block and the buffer's binding name
    const char* previousBlock;  // the same records one refresh older, or nullptr
    const char* member;         // the block's array
    const char* previousMember;
    const char* limitName;      // the GLSL constant of `limit`
    int limit;
    int stride;              // bytes per record
    const char* glslRecord;  // the GLSL type of one record (nullptr for flat rows)
    const char* glslFields;  // its members, when it is a struct of our own
    bool flatRows;
    const char* countLog;  // the set-up's debug line of how many the scene lists
    const char* plural;    // the kind in the error of a scene past the room
    int moveBit;           // its bit in the kernel's "collidersMove" (0: not swept)
};

// The colliders move over a step from their record in the previous block to the one in the block.
inline constexpr RecordKind sphereRecordKind{"sphereColliderBuffer", "sphereColliderPreviousBuffer", "spheres",
                                             "spheresBefore", "maxSphereColliders", 64, sizeof(SphereColliderGPU),
                                             "vec4", nullptr, false, "SphereCollider count : ", "sphere colliders", 1};
inline constexpr RecordKind boxRecordKind{"boxColliderBuffer", "boxColliderPreviousBuffer", "boxes", "boxesBefore",
                                          "maxBoxColliders", 32, sizeof(BoxColliderGPU), "BoxRecord",
                                          "vec4 position; mat4 worldToObject; mat4 objectToWorld;", false,
                                          "BoxCollider count : ", "box colliders", 2};
inline constexpr RecordKind capsuleRecordKind{"capsuleColliderBuffer", "capsuleColliderPreviousBuffer", "capsules",
                                              "capsulesBefore", "maxCapsuleColliders", 32, sizeof(CapsuleColliderGPU),
                                              "CapsuleRecord", "vec4 position_rad; vec4 rotation_height;", false,
                                              "CapsuleCollider count : ", "capsule colliders", 4};
inline constexpr RecordKind effectorRecordKind{"effectorBuffer", nullptr, "effectorRows", nullptr, "maxEffectors",
                                               16, sizeof(EffectorGPU), nullptr, nullptr, true,
                                               "Effector count : ", "effectors", 0};
inline constexpr const RecordKind* recordKinds[] = {&sphereRecordKind, &boxRecordKind, &capsuleRecordKind,
                                                    &effectorRecordKind};
static_assert(effectorRecordKind.limit * effectorRecordKind.stride % 16 == 0, "the effector block is whole rows");

inline constexpr int maxSphereColliders = sphereRecordKind.limit;
inline constexpr int maxBoxColliders = boxRecordKind.limit;
inline constexpr int maxCapsuleColliders = capsuleRecordKind.limit;
inline constexpr int maxEffectors = effectorRecordKind.limit;

// One kind's uniform block as the kernel reads it, written on the CPU and uploaded whole.
template <class Record, int Limit> struct RecordBlock {
    Record records[Limit];
    int32_t count = 0;  // records in use, at most Limit
    int32_t unused[3] = {};
    std::span<const Record> filled() const { return {records, static_cast<size_t>(count)}; }
};
using SphereBlock = RecordBlock<SphereColliderGPU, maxSphereColliders>;
using BoxBlock = RecordBlock<BoxColliderGPU, maxBoxColliders>;
using CapsuleBlock = RecordBlock<CapsuleColliderGPU, maxCapsuleColliders>;
using EffectorBlock = RecordBlock<EffectorGPU, maxEffectors>;
static_assert(sizeof(SphereBlock) == maxSphereColliders * sizeof(SphereColliderGPU) + 16);
static_assert(sizeof(BoxBlock) == maxBoxColliders * sizeof(BoxColliderGPU) + 16);
static_assert(sizeof(CapsuleBlock) == maxCapsuleColliders * sizeof(CapsuleColliderGPU) + 16);
static_assert(sizeof(EffectorBlock) == maxEffectors * sizeof(EffectorGPU) + 16);

// The names the buffers are bound under, on the kernel and on the drawing materials.
namespace ParticleBufferName {
inline constexpr const char* particles = "particleBuffer";
inline constexpr const char* spheres = sphereRecordKind.block;
inline constexpr const char* boxes = boxRecordKind.block;
inline constexpr const char* capsules = capsuleRecordKind.block;
inline constexpr const char* effectors = effectorRecordKind.block;
inline constexpr const char* spheresBefore = sphereRecordKind.previousBlock;
inline constexpr const char* boxesBefore = boxRecordKind.previousBlock;
inline constexpr const char* capsulesBefore = capsuleRecordKind.previousBlock;
}  // namespace ParticleBufferName
}  // namespace tarla
