/*
 * Turns a collider's geometry and scale into a Bullet shape and into a volume. Both paths take a
 * capsule's measurements from capsuleSize, so its shape and its share of the mass agree. Meshes
 * are not handled here: they give a null shape and zero volume.
 */
#include "platform/physics/ConvexShapes.h"
#include <algorithm>
#include <cmath>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include "platform/physics/BulletConvert.h"

namespace tarla {
namespace {
constexpr float smallest = 1e-4f;

struct CapsuleSize {
    float radius;
    float cylinder;  // length of the straight part
};

CapsuleSize capsuleSize(const ColliderGeometry& g, vec3 scale) {
    const int axis = int(g.direction);
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(g.radius * across, smallest);
    return {radius, std::max(g.height * along - 2.0f * radius, 0.0f)};
}

float maxComponent(vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

std::unique_ptr<btCollisionShape> makeConvexShape(const ColliderGeometry& g, vec3 scale) {
    switch (g.shape) {
        case ColliderShape::Box:
            // Bullet's box takes half extents, hence the 0.5.
            return std::make_unique<btBoxShape>(toBt(glm::max(glm::abs(g.size * scale) * 0.5f, vec3(smallest))));
        case ColliderShape::Sphere:
            // A sphere cannot be stretched, so the largest scale component counts.
            return std::make_unique<btSphereShape>(std::max(g.radius * maxComponent(scale), smallest));
        case ColliderShape::Capsule: {
            const CapsuleSize c = capsuleSize(g, scale);
            switch (g.direction) {
                case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(c.radius, c.cylinder);
                case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(c.radius, c.cylinder);
                case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(c.radius, c.cylinder);
            }
            break;
        }
        case ColliderShape::Mesh: break;
    }
    return nullptr;
}

float convexVolume(const ColliderGeometry& g, vec3 scale) {
    constexpr float pi = 3.14159265f;
    switch (g.shape) {
        case ColliderShape::Box: {
            const vec3 s = glm::abs(g.size * scale);
            return s.x * s.y * s.z;
        }
        case ColliderShape::Sphere: {
            const float r = g.radius * maxComponent(scale);
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Capsule: {
            const CapsuleSize c = capsuleSize(g, scale);
            // Cylinder plus the two end caps, which make one sphere: radius 1 and cylinder 4 give
            // about 16.76.
            return pi * c.radius * c.radius * (c.cylinder + 4.0f / 3.0f * c.radius);
        }
        case ColliderShape::Mesh: break;
    }
    return 0.0f;
}
}  // namespace tarla
