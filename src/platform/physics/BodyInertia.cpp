/*
 * Gathers a body's solid parts and sums their inertia about its centre of mass. Shapes are held by
 * pointer, so they must still exist when diagonal is called.
 */
#include "platform/physics/BodyInertia.h"
#include <algorithm>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include "platform/physics/BulletConvert.h"

namespace tarla {
void BodyInertia::add(const btCollisionShape& shape, float volume, quat rotation, vec3 offset) {
    if (volume > 0.0f) pieces_.push_back({&shape, volume, rotation, offset});
}

vec3 BodyInertia::diagonal(float mass) const {
    float total = 0.0f;
    for (const Piece& p : pieces_) total += p.volume;
    // No solid part: that of a 1 m cube.
    if (!(total > 0.0f)) return vec3(mass / 6.0f);
    mat3 tensor(0.0f);
    for (const Piece& p : pieces_) {
        // Parts of volume 3 and 1 in a 100 kg body weigh 75 and 25 kg.
        const float m = mass * p.volume / total;
        btVector3 own;
        p.shape->calculateLocalInertia(m, own);
        const mat3 r = glm::mat3_cast(p.rotation);
        mat3 local(0.0f);
        local[0][0] = own.x();
        local[1][1] = own.y();
        local[2][2] = own.z();
        tensor += r * local * glm::transpose(r);
        // A 2 kg part at (3, 0, 0) adds (0, 18, 18).
        tensor += m * (glm::dot(p.offset, p.offset) * mat3(1.0f) - glm::outerProduct(p.offset, p.offset));
    }
    // Bullet takes a zero component as unable to turn about that axis.
    const float floor = 1e-6f * std::max(mass, 1e-6f);
    return glm::max(vec3(tensor[0][0], tensor[1][1], tensor[2][2]), vec3(floor));
}
}  // namespace tarla
