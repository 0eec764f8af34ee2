#pragma once
#include <memory>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include "shared/physics/ColliderGeometry.h"

namespace tarla {
// The Bullet shape of a box, sphere or capsule collider at a scale (centred at its origin: the
// collider's center goes into the shape's placement).
std::unique_ptr<btCollisionShape> makeConvexShape(const ColliderGeometry& geometry, vec3 scale);
// Its volume, m³, for sharing a body's mass among its colliders.
float convexVolume(const ColliderGeometry& geometry, vec3 scale);
}  // namespace tarla
