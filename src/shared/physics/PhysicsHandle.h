#pragma once
#include <cstdint>

namespace tarla {
// How a rigid body, collider or wheel knows its record in the installed physics world, as a
// sound source knows its voice: a number the world hands out, never a pointer into it.
using PhysicsHandle = std::uint32_t;
constexpr PhysicsHandle noPhysicsHandle = 0;
}  // namespace tarla
